#include "platform/Fonts.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <map>
#include "platform/Style.h"

namespace platform {

namespace {
// App family -> embedded family.
const std::map<std::string, QString>& families() {
    static const std::map<std::string, QString> map{
        {style::BODY_FONT, "Cabin"},
        {style::HEADLINE_FONT, "Leckerli One"},
        {style::NEUTRAL_FONT, "TeX Gyre Heros"},
    };
    return map;
}
}  // namespace

std::vector<std::string> Fonts::registerEmbedded() {
    static bool done = false;
    if (!done) {
        done = true;
        QDirIterator it(":/fonts", QDirIterator::Subdirectories);
        while (it.hasNext()) QFontDatabase::addApplicationFont(it.next());
    }
    std::vector<std::string> names;
    for (const auto& [app, embedded] : families()) names.push_back(app + " (" + embedded.toStdString() + ")");
    return names;
}

QFont Fonts::font(const std::string& family, double size, bool bold, double letterSpacing) {
    auto it = families().find(family);
    QFont f(it != families().end() ? it->second : QString::fromStdString(family));
    f.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setKerning(true);
    return f;
}

}  // namespace platform
