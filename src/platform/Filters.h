#pragma once
#include <cstdint>

namespace platform {

// An outer drop shadow, sizes in design units.
struct DropShadow {
    double distance = 1;
    double angle = 45;  // degrees, 0 = to the right, 90 = down
    std::uint32_t rgb = 0x000000;
    double alpha = 0.25;
    double blurX = 5, blurY = 5;
    double strength = 1;
    int passes = 3;
};

// How far a shadow may reach beyond what casts it, in the caster's units.
inline double shadowReach(const DropShadow& s) {
    return (s.blurX > s.blurY ? s.blurX : s.blurY) * s.passes / 2 + s.distance + 1;
}

// Per-channel multiply and offset on the 0..255 scale, alpha unchanged by default.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
};

}  // namespace platform
