/*
 * Registers the embedded font files behind a once_flag and keeps a table from the names texts ask
 * for to the faces serving them. Either registration call may come first: the files load once, and
 * registerEmbedded() waits for a load still running before it fills the table. font() then reads
 * that table, so it must be filled before texts are laid out. noteText() stands apart and watches
 * for the first pictograph.
 */
#include "platform/Fonts.h"

#include <QDirIterator>
#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {
struct Face {
    QString family;
    int stretch;
};

// Set once, before the first text is laid out, and only read after that.
std::map<std::string, Face> faces;
std::string defaultFamily_;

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

std::vector<std::string> Fonts::registerEmbedded(const std::vector<FontFace>& served) {
    std::call_once(registered, registerFiles);
    // Calling again swaps the whole table without loading the files again; of two faces with the
    // same family the last one counts.
    faces.clear();
    for (const auto& f : served) faces[f.family] = {QString::fromStdString(f.servedBy), f.stretch};
    defaultFamily_ = served.empty() ? std::string() : served.front().family;
    std::vector<std::string> names;
    for (const auto& [app, face] : faces) names.push_back(app + " (" + face.family.toStdString() + ")");
    return names;
}

const std::string& Fonts::defaultFamily() { return defaultFamily_; }

namespace {
std::function<void()> emojiRequest;

// Emoji and other pictographs, their joiner and their presentation selector.
bool hasPictograph(const QString& text) {
    // Whole code points are needed: U+1F600 is stored as D83D DE00, and neither half alone falls
    // in these ranges.
    for (const char32_t c : text.toUcs4())
        if (c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) || c == 0xFE0F || c == 0x200D)
            return true;
    return false;
}
}  // namespace

void Fonts::setEmojiRequest(std::function<void()> request) { emojiRequest = std::move(request); }

void Fonts::noteText(const QString& text) {
    if (!emojiRequest || !hasPictograph(text)) return;
    // Emptied before it is called, so a request that leads back here does not run twice.
    std::exchange(emojiRequest, nullptr)();
}

bool Fonts::addFont(const QByteArray& bytes) { return QFontDatabase::addApplicationFontFromData(bytes) >= 0; }

QFont Fonts::font(const std::string& family, double size, bool bold, double letterSpacing) {
    QFont f;
    const auto it = faces.find(family.empty() ? defaultFamily_ : family);
    // A family not in the table is passed to Qt by its own name.
    QString served = it != faces.end() ? it->second.family : QString::fromStdString(family);
    if (served.isEmpty()) served = QFont().family();  // no faces registered: the system's font
    f.setFamilies({served, EMOJI_FAMILY});
    if (it != faces.end() && it->second.stretch != QFont::Unstretched) f.setStretch(it->second.stretch);
    // Rounds to whole pixels, 12.5 to 13, and never below 1, as Qt rejects a pixel size of 0.
    f.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setKerning(true);
    return f;
}

}  // namespace platform
