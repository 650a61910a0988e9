#pragma once
#include <future>
#include <string>
#include <vector>

class QFont;

namespace platform {

// The embedded fonts. The app asks for three family names; each is served by
// an open font compiled into the binary, with an emoji font behind it for
// characters the font lacks.
class Fonts {
public:
    // Registers the embedded font files once; returns the app's family names
    // with the font that serves each ("Myriad Pro (PT Sans)").
    static std::vector<std::string> registerEmbedded();
    // Starts the registration on another thread (after the application object
    // exists), so that the UI thread goes on meanwhile; registerEmbedded() then
    // waits for it. The handle waits too when it goes: keep it within the
    // application object's life.
    [[nodiscard]] static std::future<void> registerInBackground();
    // A Qt font for an app family name at a size in design units.
    static QFont font(const std::string& family, double size, bool bold, double letterSpacing);

    // Serves emoji and other pictographs no text font has.
    static constexpr const char* EMOJI_FAMILY = "Noto Color Emoji";
};

}  // namespace platform
