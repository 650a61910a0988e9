// The melodies through Web Audio: each sound decoded once, played from a position.
#include <emscripten.h>

#include <QFile>
#include <QtEndian>
#include <set>

#include "platform/services/web/WebBridge.h"
#include "platform/services/web/WebDevices.h"

namespace {

// clang-format off
EM_JS(void, mimbelo_sound_play, (int player, const char* keyText, const unsigned char* bytes, int length, double fromMs,
                                 int endedId), {
    const audio = Module.mimbeloAudio || (Module.mimbeloAudio = {buffers: {}, players: {}});
    if (!audio.context) audio.context = new (window.AudioContext || window.webkitAudioContext)();
    const context = audio.context;
    if (context.state == "suspended") context.resume();
    const key = UTF8ToString(keyText);
    const state = audio.players[player] || (audio.players[player] = {});
    if (state.source) { state.source.onended = null; try { state.source.stop(); } catch (e) {} }
    // The end of an earlier play is never heard now: its answer says so.
    if (state.endedId) _mimbelo_web_answer(state.endedId, 1);
    state.endedId = endedId;
    // A sound the app carries only the header of is fetched from the site's melodies/ folder when first played.
    const copy = length ? HEAPU8.slice(bytes, bytes + length).buffer : null;
    const decoded = audio.buffers[key] || (audio.buffers[key] = (copy ? Promise.resolve(copy)
        : fetch("melodies/" + key.split("/").pop()).then(r => r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
        .then(b => context.decodeAudioData(b)));
    decoded.catch(() => { delete audio.buffers[key]; });
    const started = state.started = {};
    state.offset = fromMs / 1000;
    state.playing = true;
    state.startedAt = context.currentTime;
    decoded.then(buffer => {
        if (state.started !== started) return;
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(context.destination);
        state.length = buffer.duration;
        state.startedAt = context.currentTime;
        source.onended = () => {
            if (state.source !== source) return;
            state.playing = false;
            state.source = null;
            state.endedId = 0;
            _mimbelo_web_answer(endedId, 0);
        };
        state.source = source;
        source.start(0, Math.min(state.offset, buffer.duration));
        console.log("mimbelo-sound-started " + key.split("/").pop());
    }, () => {
        if (state.started !== started) return;
        state.playing = false;
        state.endedId = 0;
        _mimbelo_web_answer(endedId, 1);
    });
});

// Clearing `started` makes a decode still under way return without starting a source. The pending
// end is answered 1, then zeroed so that it is not answered twice.
EM_JS(void, mimbelo_sound_stop, (int player), {
    const state = Module.mimbeloAudio && Module.mimbeloAudio.players[player];
    if (!state) return;
    state.started = null;
    state.playing = false;
    if (state.endedId) _mimbelo_web_answer(state.endedId, 1);
    state.endedId = 0;
    if (state.source) {
        // Keeps the place where the sound stopped: begun at offset 2 s and stopped 1.5 s later
        // gives 3.5, which the position then reports as 3500 ms.
        const elapsed = Module.mimbeloAudio.context.currentTime - state.startedAt;
        state.offset = Math.min(state.offset + elapsed, state.length || Infinity);
        // stop() raises the ended event too, so the handler goes first and a stop is not taken for
        // the sound's own end.
        state.source.onended = null;
        try { state.source.stop(); } catch (e) {}
        state.source = null;
    }
});

// Already 1 while the sound is still being fetched or decoded, since play sets the flag before the
// source exists.
EM_JS(int, mimbelo_sound_playing, (int player), {
    const state = Module.mimbeloAudio && Module.mimbeloAudio.players[player];
    return state && state.playing ? 1 : 0;
});

// With no source, as during decoding or after a stop, the stored offset is the position; otherwise
// the time since the source started is added, capped at the buffer's length.
EM_JS(double, mimbelo_sound_position, (int player), {
    const state = Module.mimbeloAudio && Module.mimbeloAudio.players[player];
    if (!state) return 0;
    if (!state.source) return state.offset * 1000;
    const at = state.offset + Module.mimbeloAudio.context.currentTime - state.startedAt;
    return Math.min(at, state.length || at) * 1000;
});

// Drops only the player's state; the decoded buffers stay for other players.
EM_JS(void, mimbelo_sound_forget, (int player), {
    if (Module.mimbeloAudio) delete Module.mimbeloAudio.players[player];
});
// clang-format on

// Whether a sound's file holds all its samples, not just its header: its
// RIFF chunk's size says how long the whole file is.
bool whole(const QByteArray& wav) {
    // The size field fills bytes 4 to 7, so fewer than 8 bytes cannot be judged.
    if (wav.size() < 8 || !wav.startsWith("RIFF")) return false;
    // The field leaves out the first 8 bytes: a value of 36036 needs a file of 36044 bytes, so a
    // bare 44-byte header fails. The 64-bit sum cannot wrap.
    return static_cast<qint64>(wav.size()) >= 8 + static_cast<qint64>(qFromLittleEndian<quint32>(wav.constData() + 4));
}

// Playback state lives in the page under `_id`; this object keeps only the length and the flag
// that guards late answers.
class WebPlayer : public platform::SoundPlayer {
public:
    WebPlayer() : _id(++_last) {}
    // The stop has to come before the forget, which deletes the state that holds the running
    // source.
    ~WebPlayer() override {
        mimbelo_sound_stop(_id);
        mimbelo_sound_forget(_id);
        *_alive = false;
    }
    void play(const std::string& path, double fromMs) override {
        _length = platform::wavLengthMs(path);
        // A sound is read and decoded once; later plays use the decoded one.
        QByteArray bytes;
        // The path is marked even when the file was unreadable or only a header. The page then
        // gets length 0 and, having no buffer for it, fetches the sound by its file name.
        if (!_decoded.count(path)) {
            QFile file(QString::fromStdString(path));
            if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
            if (!whole(bytes)) bytes.clear();
            _decoded.insert(path);
        }
        // Answered 0 at the sound's end, 1 when it was stopped or could not be played.
        const int ended = platform::web::expect([alive = _alive, this](int code) {
            // The flag is tested before `_onEnded`, which belongs to a player that may be gone.
            // Code 1 is ignored, so stopping or replaying does not report an end.
            if (code == 0 && *alive && _onEnded) _onEnded();
        });
        // The page copies the bytes before this call returns, so the local array need not outlive
        // it.
        mimbelo_sound_play(_id, path.c_str(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                           static_cast<int>(bytes.size()), fromMs, ended);
    }
    void stop() override { mimbelo_sound_stop(_id); }
    bool playing() const override { return mimbelo_sound_playing(_id) != 0; }
    double positionMs() const override { return mimbelo_sound_position(_id); }
    double lengthMs() const override { return _length; }

private:
    // Counts up without reuse, so a new player cannot meet an older one's state.
    static inline int _last = 0;
    // Shared by all players, as the page's buffers are.
    static inline std::set<std::string> _decoded;
    int _id;
    double _length = 0;
    // The answer's callback holds its own copy, so the flag can still be read after the player is
    // destroyed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace

namespace platform::web {

// Each player has its own id, so several can sound at once over the one audio context.
std::unique_ptr<SoundPlayer> WebSound::createPlayer() { return std::make_unique<WebPlayer>(); }

}  // namespace platform::web
