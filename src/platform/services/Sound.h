#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Ticker;

// Plays one sound file from a position; reports its end.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string& path, double fromMs) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    virtual double positionMs() const = 0;
    virtual double lengthMs() const = 0;
    void setOnEnded(std::function<void()> onEnded) { _onEnded = std::move(onEnded); }

protected:
    std::function<void()> _onEnded;
};

class Sound {
public:
    virtual ~Sound() = default;
    virtual std::unique_ptr<SoundPlayer> createPlayer() = 0;
};

// Length of a PCM WAV file in milliseconds from its header, 0 if unreadable.
double wavLengthMs(const std::string& path);

// Desktop: Qt Multimedia (GStreamer backend).
class DesktopSound : public Sound {
public:
    explicit DesktopSound(std::string cacheDir) : _cacheDir(std::move(cacheDir)) {}
    std::unique_ptr<SoundPlayer> createPlayer() override;

private:
    std::string _cacheDir;
};

// Tests and scripts: a simulated player whose position advances with frame ticks.
class SimulatedSound : public Sound {
public:
    explicit SimulatedSound(Ticker& ticker) : _ticker(ticker) {}
    std::unique_ptr<SoundPlayer> createPlayer() override;

private:
    Ticker& _ticker;
};

}  // namespace platform
