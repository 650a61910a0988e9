#pragma once
#include <string>
#include <vector>

class QFont;

namespace platform {

// The embedded fonts. The app asks for three family names; each is served by
// an open font compiled into the binary.
class Fonts {
public:
    // Registers the embedded font files once; returns the app's family names
    // with the font that serves each ("Myriad Pro (Open Sans)").
    static std::vector<std::string> registerEmbedded();
    // A Qt font for an app family name at a size in design units.
    static QFont font(const std::string& family, double size, bool bold, double letterSpacing);
};

}  // namespace platform
