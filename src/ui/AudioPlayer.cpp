#include "ui/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "platform/Ticker.h"
#include "platform/services/Services.h"

namespace ui {

namespace {

// The two frames of the strip, left half and right half, cut from the strip's
// pixels when first painted. The strip follows the device scale; a frame is cut
// again once it is told the strip's new scale (see followStripScale()).
platform::BitmapPtr frame(const platform::BitmapPtr& strip, int index) {
    return std::make_shared<platform::Bitmap>(
        platform::Bitmap::ScaledRecipe([strip, index](double) {
            const QImage& img = strip->image();
            const int half = img.width() / 2;
            return img.copy(index * half, 0, half, img.height());
        }),
        strip->width() / 2, strip->height(), strip->pixelsPerUnit());
}

}  // namespace

AudioPlayer::AudioPlayer(std::string sound, platform::BitmapPtr icon)
    : _snd(App::assets().soundPath(sound)), _ticker(App::ticker()) {
    setName("AudioPlayer");
    App::assets().skinInto(*this, "AudioPlayer");

    // The skin's `progress` marks the wedge's disc; the wedge is drawn in a
    // node of its own at the disc's centre, turned so that angle 0 points up.
    _progress = std::make_shared<platform::Node>();
    _progress->setName("progress");
    _progress->setRotation(-90);
    if (auto place = childByName("progress")) {
        _progress->setPosition(place->x() + place->width() / 2, place->y() + place->height() / 2);
        const int index = childIndex(place.get());
        removeChild(place);
        addChildAt(_progress, index);
    } else {
        App::log("AudioPlayer: skin part missing");
        _progress->setPosition(RADIUS, RADIUS);
        addChild(_progress);
    }

    _icon = std::dynamic_pointer_cast<platform::BitmapNode>(childByName("icon"));
    if (_icon && _icon->bitmap()) {
        _strip = _icon->bitmap();
        _frames[0] = frame(_icon->bitmap(), 0);
        _frames[1] = frame(_icon->bitmap(), 1);
    } else {
        App::log("AudioPlayer: skin part missing");
    }
    setIconState(1);

    // The sound's own picture lies beneath everything.
    auto picture = std::make_shared<platform::BitmapNode>(std::move(icon), true);
    picture->setName("soundIcon");
    addChildAt(picture, 0);
}

AudioPlayer::~AudioPlayer() {
    if (_chn) {
        _chn->setOnEnded(nullptr);
        _chn->stop();
    }
}

bool AudioPlayer::ensureChannel() {
    if (_chn) return true;
    if (_snd.empty()) return false;
    _chn = App::services().sound->createPlayer();
    if (!_chn) return false;
    // Set once; whether the end counts is decided at the time it arrives.
    _chn->setOnEnded([this] {
        if (_hearEnd) stopAudio();
    });
    return true;
}

void AudioPlayer::toggleAudio() {
    if (!_isPlaying) {
        // Without a sound or a player the player stays idle.
        if (!ensureChannel()) return;
        _isPlaying = true;
        setIconState(2);
        _chn->play(_snd, _time);
        _hearEnd = true;
        startTicks();
    } else {
        _isPlaying = false;
        setIconState(1);
        // The position is read before the channel stops, and _hearEnd is cleared before it too: an
        // end signal caused by stop() would otherwise run stopAudio and lose the paused position.
        _time = _chn ? _chn->positionMs() : 0;
        _hearEnd = false;
        if (_chn) _chn->stop();
        stopTicks();
    }
}

void AudioPlayer::stopAudio() {
    setIconState(1);
    _isPlaying = false;
    _time = 0;
    stopTicks();
    drawProgress(0);
    if (_chn) {
        _hearEnd = false;
        _chn->stop();
    }
}

void AudioPlayer::onTick() {
    if (!_chn) return drawProgress(0);
    const double length = _chn->lengthMs();
    // A length of zero or less counts as no progress, which avoids a division by zero.
    const double fraction = length > 0 ? _chn->positionMs() / length : 0;
    if (fraction >= 1) return stopAudio();
    drawProgress(fraction);
}

void AudioPlayer::startTicks() {
    if (!_tick) _tick = _ticker.start([this] { onTick(); });
}

void AudioPlayer::stopTicks() {
    _tick.reset();
}

void AudioPlayer::setIconState(int state) {
    const bool changed = _iconState != state;
    _iconState = state;
    setAccessDescription(state == 2 ? "Wird abgespielt" : "");
    if (_icon && _frames[state - 1]) _icon->setBitmap(_frames[state - 1]);
    if (changed) dispatchEvent(platform::Event(EVENT_STATE, true));
}

void AudioPlayer::followStripScale() const {
    if (!_strip) return;
    const double scale = _strip->pixelsPerUnit();
    for (const auto& f : _frames)
        if (f) f->rescale(scale);  // nothing while the scale is the same
}

void AudioPlayer::paintContent(QPainter& painter) const {
    // Before the icon beneath this node is painted: its frame at the scale of now.
    followStripScale();
    Node::paintContent(painter);
}

int AudioPlayer::steps(double p) {
    const double arc = 2 * M_PI * p;
    // About one step for every 4 units of arc: p = 0.5 gives an arc length of 50.3 and so 13
    // steps.
    return std::min(MAX_STEPS, static_cast<int>(std::lround(arc * RADIUS / 4)));
}

std::vector<platform::Point> AudioPlayer::wedge(double p) {
    if (p <= 0) return {};
    const double arc = 2 * M_PI * p;
    // A tiny p can round to no steps; the loop is then skipped, so nothing is divided by n. For p
    // = 0.25 there are 6 steps of 15 degrees and, with the start point and the centre at both
    // ends, 9 points.
    const int n = steps(p);
    std::vector<platform::Point> pts;
    pts.reserve(n + 3);
    pts.push_back({0, 0});
    pts.push_back({RADIUS, 0});
    for (int i = 1; i <= n; ++i) {
        const double a = i * arc / n;
        pts.push_back({RADIUS * std::cos(a), RADIUS * std::sin(a)});
    }
    pts.push_back({0, 0});
    return pts;
}

void AudioPlayer::drawProgress(double p) {
    _drawn = std::max(0.0, p);
    auto& g = _progress->graphics();
    g.clear();
    auto pts = wedge(p);
    if (!pts.empty()) g.fillPolygon(std::move(pts), platform::Fill::solid(WEDGE_COLOR));
}

}  // namespace ui
