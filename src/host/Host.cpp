#include "host/Host.h"

#include <QDir>
#include <QStandardPaths>
#include <malloc.h>

#include "host/AppRoot.h"
#include "platform/Fonts.h"
#include "platform/Memory.h"
#include "platform/TextField.h"
#include "ui/Style.h"

namespace {
// Pixel buffers of a megabyte and more go straight to the system and back when
// freed; left to itself, the allocator raises this threshold as such buffers
// are freed and keeps later ones in its heap, which never shrinks back.
const bool pixelBuffersMapped = [] { return mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1; }();
}  // namespace

Host::Host(HostOptions options)
    : _options(std::move(options)),
      _stage(std::make_shared<platform::Stage>(_options.width, _options.height)),
      _assets(std::make_unique<platform::Assets>()) {
    // Frames of 120 Hz: what is left of the renderer's share makes the tiles a scroll brings in next.
    _renderer.setAheadBudget(5);
    auto log = std::make_unique<platform::StreamLog>(_options.logFile);
    _log = log.get();
    _services.log = std::move(log);
    if (_options.scripted) {
        const std::string temp = _temp.path().toStdString();
        _services.folders = std::make_unique<platform::Folders>(
            _options.dataDir.empty() ? temp + "/data" : _options.dataDir,
            _options.documentsDir.empty() ? temp + "/documents" : _options.documentsDir);
        auto clock = std::make_unique<platform::ManualClock>(platform::SystemClock().nowMs());
        _manualClock = clock.get();
        _services.clock = std::move(clock);
        _ticker.setAfterTick([this] { _manualClock->advance(1000 / 60); });
        auto camera = std::make_unique<platform::ScriptedCamera>(_queue);
        _camera = camera.get();
        _services.camera = std::move(camera);
        auto alert = std::make_unique<platform::ScriptedAlertDialog>(_queue);
        _alert = alert.get();
        _services.alert = std::move(alert);
        auto outbox = std::make_unique<platform::OutboxMailComposer>(
            _options.outboxDir.empty() ? temp + "/outbox" : _options.outboxDir);
        _outbox = outbox.get();
        _services.mail = std::move(outbox);
        auto urls = std::make_unique<platform::RecordingUrlOpener>();
        _urls = urls.get();
        _services.urls = std::move(urls);
        auto files = std::make_unique<platform::ScriptedFilePicker>(_queue);
        _files = files.get();
        _services.files = std::move(files);
        _services.sound = std::make_unique<platform::SimulatedSound>(_ticker);
        auto clipboard = std::make_unique<platform::ScriptedClipboard>();
        _clipboard = clipboard.get();
        _services.clipboard = std::move(clipboard);
    } else {
        _services.folders = std::make_unique<platform::Folders>(
            platform::Folders::standard(_options.dataDir, _options.documentsDir));
        _services.clock = std::make_unique<platform::SystemClock>();
        _services.camera = std::make_unique<platform::DesktopCamera>();
        _services.alert = std::make_unique<platform::DesktopAlertDialog>();
        _services.mail = std::make_unique<platform::DesktopMailComposer>(_services.folders->documentsPath("Entwuerfe"),
                                                                        *_services.alert);
        _services.urls = std::make_unique<platform::DesktopUrlOpener>();
        _services.files = std::make_unique<platform::DesktopFilePicker>();
        _services.sound = std::make_unique<platform::DesktopSound>(
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString());
        _services.clipboard = std::make_unique<platform::DesktopClipboard>();
    }
    _stage->setClipboard(_services.clipboard.get());
    _services.stores = std::make_unique<platform::KeyValueStore>(_services.folders->privateDir());
    // When what animated has settled (a screen faded out and let go of its rows), the
    // memory it freed goes back to the system before the next screen asks for more.
    _ticker.setIdleHandler(platform::releaseFreeMemory);
    _services.exitApp = [this] {
        _exited = true;
        if (_onExit) _onExit();
    };
}

Host::~Host() {
    if (_app) _stage->removeChild(_app.get());
    _app.reset();
}

void Host::start() {
    if (_app) return;
    for (const auto& name : platform::Fonts::registerEmbedded(style::fontFaces())) _services.log->write(name);
    platform::TextField::setDefaultSelectionColor(style::TEXT_SELECTION);
    // The start screen's artwork is rasterised on worker threads while the other screens are built.
    _app = std::make_shared<AppRoot>(
        AppRoot::Platform{*_stage, _ticker, _queue, *_assets, _services, [this](const platform::Node& start) {
                              _prefetch.start(ArtworkPrefetch::artworkUnder(start));
                          }});
    _stage->addChild(_app);
    // The first frame needs it all, and whatever else it shows, side by side.
    _prefetch.finish();
    platform::Bitmap::prepare(ArtworkPrefetch::artworkUnder(*_stage));
}

void Host::resize(int width, int height) {
    _stage->setStageSize(width, height);
    if (_app) _app->fitStage();
}

QImage Host::renderFrame() {
    QImage img = _renderer.renderToImage(*_stage, static_cast<int>(_stage->stageWidth()),
                                         static_cast<int>(_stage->stageHeight()));
    _stage->clearDirty();
    return img;
}
