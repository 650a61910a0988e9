#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "App.h"
#include "Screen.h"
#include "ScreenManager.h"
#include "host/Host.h"

// A whole app in the test process, with the scripted services and temporary
// folders. Pointer helpers take design units of the viewport.
class AppFixture {
public:
    explicit AppFixture(int width = 1080, int height = 1920, const std::string& dataDir = {}) {
        HostOptions o;
        o.width = width;
        o.height = height;
        o.scripted = true;
        o.dataDir = dataDir.empty() ? _temp.path().toStdString() + "/data" : dataDir;
        o.documentsDir = _temp.path().toStdString() + "/documents";
        o.outboxDir = _temp.path().toStdString() + "/outbox";
        o.logFile = _temp.path().toStdString() + "/log.txt";
        host = std::make_unique<Host>(o);
    }

    void start() {
        host->start();
        drain();
    }

    App& app() { return *host->app(); }
    ScreenManager& manager() { return host->app()->manager(); }
    platform::Stage& stage() { return host->stage(); }
    std::string current() { return manager().currentScreen() ? manager().currentScreen()->name() : ""; }

    platform::Point toStage(double x, double y) { return app().localToGlobal({x, y}); }
    void press(double x, double y) {
        auto p = toStage(x, y);
        stage().pointerDown(p.x, p.y);
    }
    void move(double x, double y) {
        auto p = toStage(x, y);
        stage().pointerMove(p.x, p.y);
    }
    void release(double x, double y) {
        auto p = toStage(x, y);
        stage().pointerUp(p.x, p.y);
        drain();
    }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    // Taps the centre of a node.
    void tapNode(platform::Node& n) {
        auto b = n.boundsIn(&app());
        tap(b.x + b.w / 2, b.y + b.h / 2);
    }
    void key(int code, const std::string& text = {}) {
        stage().keyDown(code, text);
        drain();
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            drain();
            host->ticker().tick();
        }
        drain();
    }
    // Completes pending background work and runs ticks until nothing animates.
    void idle(int maxTicks = 600) {
        for (int spins = 0; spins < 100000 && maxTicks > 0; ++spins) {
            host->queue().drain();
            if (host->ticker().active()) {
                host->ticker().tick();
                --maxTicks;
            } else if (host->queue().busy()) {
                host->queue().waitForWork(50);
            } else {
                break;
            }
        }
        host->queue().drain();
    }
    void drain() { host->queue().drain(); }
    std::string tempPath() const { return _temp.path().toStdString(); }

    QTemporaryDir _temp;
    std::unique_ptr<Host> host;
};
