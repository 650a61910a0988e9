/*
 * Builds and owns what the app runs on, and starts the app on top of it. The constructor chooses
 * between scripted services and the device's own, then adds what both kinds share. start() builds
 * the app, gets its visible artwork rasterised and leaves the remaining screens to a job on the
 * queue. That job is posted once, either by start() or by the first frame shown after it,
 * depending on the options.
 */
#include "host/Host.h"

#include <QDir>

#include "host/AppRoot.h"
#include "host/DeviceServices.h"
#include "platform/Fonts.h"
#include "platform/Memory.h"
#include "platform/TextField.h"
#include "ui/AccessPictures.h"
#include "ui/Style.h"

namespace {
const bool pixelBuffersMapped = platform::mapLargeBuffers();
}  // namespace

Host::Host(HostOptions options)
    : _options(std::move(options)),
      _stage(std::make_shared<platform::Stage>(_options.width, _options.height)),
      _assets(std::make_unique<platform::Assets>()) {
    _assets->setDescriptions(ui::pictureDescriptions());
    // Frames of 120 Hz: what is left of the renderer's share makes the tiles a scroll brings in next.
    _renderer.setAheadBudget(5);
    auto log = std::make_unique<platform::StreamLog>(_options.logFile);
    // The plain pointer is taken before the move, which leaves the local unique_ptr null. The
    // scripted services below follow the same pattern; the services own the objects and the
    // pointers only give access.
    _log = log.get();
    _services.log = std::move(log);
    if (_options.scripted) {
        const std::string temp = _temp.path().toStdString();
        // Folders not named in the options go under the host's temporary directory, which is
        // removed with the host.
        _services.folders = std::make_unique<platform::Folders>(
            _options.dataDir.empty() ? temp + "/data" : _options.dataDir,
            _options.documentsDir.empty() ? temp + "/documents" : _options.documentsDir);
        // Starts at the real time, then moves only when advanced. The integer division below gives
        // 16 ms for each tick.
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
        fillDeviceServices(_services, _options, _queue, _ticker);
    }
    // From here on both branches have set the clipboard and the folders, which these lines
    // dereference or hand on.
    _stage->setClipboard(_services.clipboard.get());
    _services.stores = std::make_unique<platform::KeyValueStore>(_services.folders->privateDir());
    // When what animated has settled (a screen faded out and let go of its rows), the
    // memory it freed goes back to the system before the next screen asks for more.
    _ticker.setIdleHandler(platform::releaseFreeMemory);
    _services.exitApp = [this] {
        // Set before the handler runs, so exited() is already true inside it. Without a handler
        // the flag alone records the request.
        _exited = true;
        if (_onExit) _onExit();
    };
}

Host::~Host() {
    // The app is taken off the stage and released while the stage, queue, ticker and services it
    // was given still exist.
    if (_app) _stage->removeChild(_app.get());
    _app.reset();
}

void Host::start() {
    // A second call does nothing.
    if (_app) return;
    for (const auto& name : platform::Fonts::registerEmbedded(style::fontFaces())) _services.log->write(name);
    platform::TextField::setDefaultSelectionColor(style::TEXT_SELECTION);
    // The start screen's artwork is rasterised on worker threads while the rest of the start is built.
    _app = std::make_shared<AppRoot>(
        AppRoot::Platform{*_stage, _ticker, _queue, *_assets, _services, [this](const platform::Node& start) {
                              _prefetch.start(ArtworkPrefetch::artworkUnder(start));
                          }});
    // Must come before the walk below, which starts at the stage and would not reach the app
    // otherwise.
    _stage->addChild(_app);
    // The first frame needs it all, and whatever else it shows, side by side.
    _prefetch.finish();
    // After finish() the prefetched bitmaps count as rasterised and are left out, so only the rest
    // are prepared here.
    platform::Bitmap::prepare(ArtworkPrefetch::artworkUnder(*_stage));
    if (!_options.screensAfterFirstFrame) scheduleRemainingScreens();
}

void Host::resize(int width, int height) {
    _stage->setStageSize(width, height);
    // Before start() only the stage changes size, as there is no app yet to lay out.
    if (_app) _app->fitStage();
}

QImage Host::renderFrame() {
    QImage img = _renderer.renderToImage(*_stage, static_cast<int>(_stage->stageWidth()),
                                         static_cast<int>(_stage->stageHeight()));
    _stage->clearDirty();
    frameShown();
    return img;
}

void Host::frameShown() { scheduleRemainingScreens(); }

void Host::scheduleRemainingScreens() {
    // The order of the tests matters: without an app the flag stays unset, so a frame shown before
    // start() does not use up the single posting.
    if (!_app || std::exchange(_restScheduled, true)) return;
    // The job holds the app weakly: if the host has released it before the queue is drained,
    // nothing is built.
    _queue.post([app = std::weak_ptr<AppRoot>(_app)] {
        if (const auto root = app.lock()) root->buildRemainingScreens();
    });
}
