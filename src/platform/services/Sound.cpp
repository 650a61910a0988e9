/*
 * Works out a WAV file's playing time from its header and lets a silent player run for that long.
 * Starting playback registers a callback with the ticker; each tick moves the position on until it
 * reaches the length, when the callback is removed and the end is reported. A file that cannot be
 * read has length 0 and so ends on its first tick.
 */
#include "platform/services/Sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/Ticker.h"

namespace platform {

double wavLengthMs(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return 0;
    quint32 byteRate = 0;
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8) break;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = f.read(size);
            if (fmt.size() >= 12) byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
        } else if (chunk.startsWith("data")) {
            // Bytes divided by bytes per second: 88200 bytes at a rate of 176400 give 500 ms. The
            // rate must have come from an earlier "fmt " chunk, else the length is 0.
            return byteRate ? size * 1000.0 / byteRate : 0;
        } else {
            f.seek(f.pos() + size);
        }
    }
    return 0;
}

namespace {

class SimulatedPlayer : public SoundPlayer {
public:
    explicit SimulatedPlayer(Ticker& ticker) : _ticker(ticker) {}
    ~SimulatedPlayer() override { stop(); }
    void play(const std::string& path, double fromMs) override {
        stop();
        _length = wavLengthMs(path);
        _position = std::min(fromMs, _length);
        _tick = _ticker.add([this] { advance(); });
    }
    void stop() override {
        if (_tick) _ticker.remove(_tick);
        _tick = 0;
    }
    bool playing() const override { return _tick != 0; }
    double positionMs() const override { return _position; }
    double lengthMs() const override { return _length; }

private:
    void advance() {
        _position = std::min(_length, _position + 1000.0 / 60.0);
        if (_position >= _length) {
            // Stopping comes first, so that playing() is already false in the callback and a
            // play() started from there is not cancelled afterwards.
            stop();
            if (_onEnded) _onEnded();
        }
    }
    Ticker& _ticker;
    ListenerId _tick = 0;
    double _position = 0, _length = 0;
};

}  // namespace

std::unique_ptr<SoundPlayer> SimulatedSound::createPlayer() { return std::make_unique<SimulatedPlayer>(_ticker); }

}  // namespace platform
