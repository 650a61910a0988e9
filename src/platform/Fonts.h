#pragma once
#include <functional>
#include <future>
#include <string>
#include <vector>

class QFont;
class QByteArray;
class QString;

namespace platform {

// How a family name that text asks for is served: an embedded family, at a
// width in percent (100 as drawn).
struct FontFace {
    std::string family;
    std::string servedBy;
    int stretch = 100;
};

// The embedded fonts. Text asks for family names; the host says which
// embedded font serves each, with an emoji font behind it for characters the
// font lacks.
class Fonts {
public:
    // Registers the embedded font files once and serves the families by
    // `faces`; the first face also serves text that names no family. Returns
    // each family with the font that serves it ("Myriad Pro (PT Sans)").
    static std::vector<std::string> registerEmbedded(const std::vector<FontFace>& faces);
    // Starts the registration on another thread (after the application object
    // exists), so that the UI thread goes on meanwhile; registerEmbedded() then
    // waits for it. The handle waits too when it goes: keep it within the
    // application object's life.
    [[nodiscard]] static std::future<void> registerInBackground();
    // The family of text that names none: the first face registered.
    static const std::string& defaultFamily();
    // A Qt font for a family name (empty: the default) at a size in design units.
    static QFont font(const std::string& family, double size, bool bold, double letterSpacing);

    // Serves emoji and other pictographs no text font has.
    static constexpr const char* EMOJI_FAMILY = "Noto Color Emoji";

    // Where the emoji font is not embedded (the browser's build keeps it out of
    // the first download), the first text with a pictograph calls `request`,
    // once; the host fetches the font and registers it with addFont().
    static void setEmojiRequest(std::function<void()> request);
    // Called for every text laid out.
    static void noteText(const QString& text);
    // Registers a font from its file's bytes; whether it took.
    static bool addFont(const QByteArray& bytes);
};

}  // namespace platform
