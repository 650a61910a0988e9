// The desktop's sound: Qt's media player on the system's audio output.
#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include "platform/services/Sound.h"

namespace platform {

namespace {

// Plays through one media player and one audio output of its own. Loading is asynchronous, so
// play() only sets things going: a start position for a new source waits in _pendingSeek until the
// status handler can apply it.
class QtPlayer : public SoundPlayer {
public:
    explicit QtPlayer(std::string cacheDir) : _cacheDir(std::move(cacheDir)) {
        _player.setAudioOutput(&_output);
        QObject::connect(&_player, &QMediaPlayer::mediaStatusChanged, &_player, [this](QMediaPlayer::MediaStatus s) {
            // The backend ignores a seek before the media has loaded: seek once it has.
            if ((s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) && _pendingSeek >= 0) {
                _player.setPosition(_pendingSeek);
                // Cleared at once, or the buffered status that can follow the loaded one would
                // throw the playback back to the start position.
                _pendingSeek = -1;
            }
            if (s == QMediaPlayer::EndOfMedia && _onEnded) _onEnded();
        });
    }
    void play(const std::string& path, double fromMs) override {
        _length = wavLengthMs(path);
        const QUrl source = QUrl::fromLocalFile(localCopy(path));
        if (_player.source() != source) {
            _player.setSource(source);
            // -1 means that no seek is waiting. A start at 0 needs none, since new media begins
            // there; 1500.7 is kept as 1500 ms.
            _pendingSeek = fromMs > 0 ? static_cast<qint64>(fromMs) : -1;
        } else {
            _player.setPosition(static_cast<qint64>(fromMs));
        }
        _player.play();
    }
    void stop() override { _player.stop(); }
    bool playing() const override { return _player.playbackState() == QMediaPlayer::PlayingState; }
    double positionMs() const override { return static_cast<double>(_player.position()); }
    // The player reports no duration until it has loaded the media; until then the length read
    // from the WAV header by play() stands in.
    double lengthMs() const override { return _player.duration() > 0 ? _player.duration() : _length; }

private:
    // The media backend reads files, not resources: copy a resource out once.
    QString localCopy(const std::string& path) {
        const QString p = QString::fromStdString(path);
        if (!p.startsWith(':')) return p;
        QDir().mkpath(QString::fromStdString(_cacheDir));
        // Only the file name is kept: ":/a/b.wav" becomes "b.wav" in the cache folder, and a copy
        // already there is used as it is.
        const QString out = QString::fromStdString(_cacheDir) + "/" + QFileInfo(p).fileName();
        if (!QFileInfo::exists(out)) QFile::copy(p, out);
        return out;
    }
    std::string _cacheDir;
    QMediaPlayer _player;
    QAudioOutput _output;
    double _length = 0;
    qint64 _pendingSeek = -1;
};

}  // namespace

std::unique_ptr<SoundPlayer> DesktopSound::createPlayer() { return std::make_unique<QtPlayer>(_cacheDir); }

}  // namespace platform
