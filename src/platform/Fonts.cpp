#include "platform/Fonts.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <map>
#include <mutex>

#include "platform/Style.h"

namespace platform {

namespace {
// How an app family is served: the embedded family and its width in percent.
// The layouts were drawn for narrower faces than the open ones; docs/style.md
// gives the measurements behind each choice.
struct Face {
    QString family;
    int stretch;
};

const std::map<std::string, Face>& families() {
    static const std::map<std::string, Face> map{
        {style::BODY_FONT, {"PT Sans", QFont::Unstretched}},
        {style::HEADLINE_FONT, {"Leckerli One", 88}},
        {style::NEUTRAL_FONT, {"TeX Gyre Heros", QFont::Unstretched}},
    };
    return map;
}

std::once_flag registered;

void registerFiles() {
    QDirIterator it(":/fonts", QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A font stored as it is is read where the binary lies, not copied.
        const QResource res(path);
        if (res.isValid() && res.compressionAlgorithm() == QResource::NoCompression && res.data())
            QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()), static_cast<qsizetype>(res.size())));
        else
            QFontDatabase::addApplicationFont(path);
    }
}
}  // namespace

std::future<void> Fonts::registerInBackground() {
    return std::async(std::launch::async, [] { std::call_once(registered, registerFiles); });
}

std::vector<std::string> Fonts::registerEmbedded() {
    std::call_once(registered, registerFiles);
    std::vector<std::string> names;
    for (const auto& [app, face] : families()) names.push_back(app + " (" + face.family.toStdString() + ")");
    return names;
}

QFont Fonts::font(const std::string& family, double size, bool bold, double letterSpacing) {
    QFont f;
    const auto it = families().find(family);
    const QString served = it != families().end() ? it->second.family : QString::fromStdString(family);
    f.setFamilies({served, EMOJI_FAMILY});
    if (it != families().end() && it->second.stretch != QFont::Unstretched) f.setStretch(it->second.stretch);
    f.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setKerning(true);
    return f;
}

}  // namespace platform
