#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Node.h"

namespace platform {
class SoundPlayer;
class Ticker;
class BitmapNode;
}  // namespace platform

namespace ui {

// A small round player for one sound: plays, pauses and rewinds it and shows
// the progress as a red wedge growing clockwise from twelve o'clock. Built from
// the skin "AudioPlayer" with the children `progress` (where the wedge is
// drawn) and `icon` (a strip of two frames: idle, playing); the sound's own
// icon lies beneath both.
class AudioPlayer : public platform::Node {
public:
    static constexpr double RADIUS = 16;
    static constexpr std::uint32_t WEDGE_COLOR = 0xFF0000;
    static constexpr int MAX_STEPS = 80;
    // Raised (bubbling) when the player starts or stops playing.
    static constexpr const char* EVENT_STATE = "audio_state_changed";

    // `sound` is the sound's asset name; `icon` its picture.
    AudioPlayer(std::string sound, platform::BitmapPtr icon);
    ~AudioPlayer() override;

    // Plays when idle or paused, pauses when playing. Without the sound's
    // file or a playback channel the player stays idle.
    void toggleAudio();
    // Stops and rewinds to the start, whatever the state.
    void stopAudio();

    bool isPlaying() const { return _isPlaying; }
    // Where the next start begins, in milliseconds.
    double time() const { return _time; }
    // 1 idle or paused, 2 playing.
    int iconState() const { return _iconState; }
    // The fraction the wedge was last drawn for.
    double drawnFraction() const { return _drawn; }
    const platform::NodePtr& progress() const { return _progress; }
    const std::shared_ptr<platform::BitmapNode>& icon() const { return _icon; }

    // The wedge's outline for a fraction p, in the units of `progress`
    // (angle 0 along +x): centre, the point at angle 0, then `steps` points
    // along the arc. Empty for p <= 0.
    static std::vector<platform::Point> wedge(double p);
    static int steps(double p);

    // Cuts the frames again at the strip's scale after a change of scale
    // (a resize, another pixel ratio); the strip itself follows the catalogue.
    void followStripScale() const;
    void paintContent(QPainter& painter) const override;
    const char* className() const override { return "AudioPlayer"; }

private:
    void setIconState(int state);
    void drawProgress(double p);
    void onTick();
    void startTicks();
    void stopTicks();
    bool ensureChannel();

    std::string _snd;  // resource path of the sound, empty when missing
    std::unique_ptr<platform::SoundPlayer> _chn;
    double _time = 0;
    bool _isPlaying = false;
    bool _hearEnd = false;
    platform::Ticker& _ticker;  // the host's, outlives every widget
    platform::Subscription _tick;
    int _iconState = 1;
    double _drawn = 0;
    platform::NodePtr _progress;
    std::shared_ptr<platform::BitmapNode> _icon;
    platform::BitmapPtr _strip;  // both frames side by side, from the skin
    platform::BitmapPtr _frames[2];
};

}  // namespace ui
