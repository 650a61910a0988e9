#pragma once
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "host/ArtworkPrefetch.h"
#include "platform/Assets.h"
#include "platform/MainQueue.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "platform/Ticker.h"
#include "platform/services/Services.h"

class AppRoot;

struct HostOptions {
    int width = 1080, height = 1920;  // display area in device pixels
    std::string dataDir, documentsDir;  // overrides of the standard folders
    std::string outboxDir;              // scripted mail
    std::string logFile;                // debug log file (stderr when empty)
    bool scripted = false;              // scripted services instead of the desktop's
    // The screens the start does not need are built after the first frame (a
    // window or a script shows one next), not as soon as the start is done.
    bool screensAfterFirstFrame = false;
};

// Everything the app runs on: the display root, frame ticks, the UI thread's
// queue, the asset catalogue, the services and the renderer. The desktop
// window and the script driver each drive one host.
class Host {
public:
    explicit Host(HostOptions options);
    ~Host();

    // Main's part of start-up: fonts, the debug log of their names, then the app (AppRoot).
    void start();
    bool started() const { return _app != nullptr; }

    platform::Stage& stage() { return *_stage; }
    platform::Ticker& ticker() { return _ticker; }
    platform::MainQueue& queue() { return _queue; }
    platform::Assets& assets() { return *_assets; }
    platform::Services& services() { return _services; }
    AppRoot* app() { return _app.get(); }
    const HostOptions& options() const { return _options; }
    QImage renderFrame();
    // Called after each frame shown: after the first, the screens the start did
    // not need are built next, between frames.
    void frameShown();
    // The screens not built by the start are built by the next drain of the queue.
    void scheduleRemainingScreens();
    // Before start(): whether a frame is shown next (HostOptions::screensAfterFirstFrame).
    void setScreensAfterFirstFrame(bool after) { _options.screensAfterFirstFrame = after; }
    // A new display area (device pixels): the stage takes it and the app lays itself out anew.
    void resize(int width, int height);
    platform::Renderer& renderer() { return _renderer; }

    // The scripted services (null on the desktop).
    platform::ScriptedCamera* scriptedCamera() { return _camera; }
    platform::ScriptedAlertDialog* scriptedAlert() { return _alert; }
    platform::OutboxMailComposer* outbox() { return _outbox; }
    platform::RecordingUrlOpener* recordedUrls() { return _urls; }
    platform::ScriptedFilePicker* scriptedFiles() { return _files; }
    platform::ManualClock* manualClock() { return _manualClock; }
    platform::StreamLog* streamLog() { return _log; }
    platform::ScriptedClipboard* scriptedClipboard() { return _clipboard; }

    bool exited() const { return _exited; }
    void setExitHandler(std::function<void()> onExit) { _onExit = std::move(onExit); }

private:
    HostOptions _options;
    QTemporaryDir _temp;
    platform::MainQueue _queue;
    platform::Ticker _ticker;
    std::shared_ptr<platform::Stage> _stage;
    std::unique_ptr<platform::Assets> _assets;
    platform::Services _services;
    platform::Renderer _renderer;
    ArtworkPrefetch _prefetch;  // the start screen's artwork, while the tab bar is built
    std::shared_ptr<AppRoot> _app;
    bool _restScheduled = false;
    platform::ScriptedCamera* _camera = nullptr;
    platform::ScriptedAlertDialog* _alert = nullptr;
    platform::OutboxMailComposer* _outbox = nullptr;
    platform::RecordingUrlOpener* _urls = nullptr;
    platform::ScriptedFilePicker* _files = nullptr;
    platform::ManualClock* _manualClock = nullptr;
    platform::StreamLog* _log = nullptr;
    platform::ScriptedClipboard* _clipboard = nullptr;
    bool _exited = false;
    std::function<void()> _onExit;
};
