#pragma once
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/Node.h"

namespace platform {
class Ticker;
}

namespace ui {

class Label;

// The arithmetic of the note's fading, free of display nodes.
namespace toast {

constexpr double MIN_WIDTH = 320;   // design units, centred on the canvas; wider for a longer text
constexpr double HEIGHT = 72;
constexpr double RADIUS = 36;
constexpr double TEXT_SIZE = 28;
constexpr double TICK_X = 34;       // where the tick starts, and the room right of the text
constexpr double GAP = 18;          // between the tick and the text
constexpr double ABOVE_BOTTOM = 40; // from the lower edge of the visible screen
constexpr int HOLD_TICKS = 108;     // about 1.8 s at full strength
constexpr int FADE_TICKS = 18;      // then about 0.3 s fading out

// The strength `ticks` frames after the note appeared: 1 while held, then
// falling evenly to 0.
double alphaAfter(int ticks);

}  // namespace toast

// A short note that something was done ("Eintrag gespeichert"): a rounded
// dark blue plate with a yellow tick and white text, over the screens. It takes no taps
// and blocks nothing; it holds a moment, fades and leaves its parent.
class Toast : public platform::Node {
public:
    Toast();
    ~Toast() override;

    // Shows `text` at full strength from now on; a note still showing is replaced.
    void show(const std::string& text);
    // Out of sight and out of its parent at once.
    void dismiss();
    bool showing() const { return _tick.active(); }
    const std::string& text() const { return _text; }
    // The plate's width for the text shown.
    double plateWidth() const { return _width; }

    const char* className() const override { return "Toast"; }

private:
    void step();
    void draw();

    platform::Ticker& _ticker;
    platform::Subscription _tick;
    std::shared_ptr<Label> _label;
    std::string _text;
    int _ticks = 0;
    double _width = toast::MIN_WIDTH;
};

}  // namespace ui
