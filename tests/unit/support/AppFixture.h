#pragma once
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "host/AppRoot.h"
#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"
#include "host/Host.h"
#include "ui/ScrollSelector.h"

// A whole app in the test process, with the scripted services and temporary
// folders. Pointer helpers take design units of the viewport.
class AppFixture {
public:
    explicit AppFixture(int width = 1080, int height = 1920, const std::string& dataDir = {}) {
        HostOptions& o = options;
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

    AppRoot& app() { return *host->app(); }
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
    // Holds back every completion of the database, the picture storage and the
    // page loader (their work still runs), so the next steps act while it is pending.
    void hold() { host->queue().setHeld(true); }
    void letGo() {
        host->queue().setHeld(false);
        idle();
    }
    // Runs ticks (fades, scrolling) while completions are held.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) host->ticker().tick();
    }

    // A navigation request served to its end.
    void go(const std::string& target, bool reg, std::optional<std::string> value = std::nullopt) {
        manager().gotoScreen(ScreenEvent(target, reg, std::move(value)));
        idle();
    }

    // The rows a query gives on the app's database file, read beside the app.
    using Row = std::map<std::string, std::string>;
    std::vector<Row> dbRows(const std::string& sql) {
        sqlite3* db = nullptr;
        std::vector<Row> out;
        sqlite3_open_v2((tempPath() + "/data/app.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                auto* t = sqlite3_column_text(st, i);
                r[sqlite3_column_name(st, i)] = t ? reinterpret_cast<const char*>(t) : "";
            }
            out.push_back(r);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    // The open scroll selector, or null; its entries as (caption, value).
    std::shared_ptr<ui::ScrollSelector> selector() {
        const auto& c = manager().container();
        if (c->numChildren() == 0) return nullptr;
        return std::dynamic_pointer_cast<ui::ScrollSelector>(c->childAt(c->numChildren() - 1));
    }
    std::vector<std::pair<std::string, std::string>> offered() {
        std::vector<std::pair<std::string, std::string>> out;
        if (auto s = selector())
            for (const auto& e : s->entries()) out.emplace_back(e->caption, e->value);
        return out;
    }
    // Chooses the entry with that value in the open selector; false when there is none.
    bool choose(const std::string& value) {
        auto s = selector();
        if (!s) return false;
        auto it = std::find_if(s->entries().begin(), s->entries().end(), [&](const auto& e) { return e->value == value; });
        if (it == s->entries().end()) return false;
        s->setSelectedEntry(*it);
        platform::Event e(ui::ScrollSelector::EVENT_SELECTED);
        s->dispatchEvent(e);
        idle();
        return true;
    }
    bool cancelSelector() {
        auto s = selector();
        if (!s) return false;
        platform::Event e(ui::ScrollSelector::EVENT_CANCEL);
        s->dispatchEvent(e);
        idle();
        return true;
    }
    std::string tempPath() const { return _temp.path().toStdString(); }

    QTemporaryDir _temp;
    HostOptions options;  // what `host` was made with
    std::unique_ptr<Host> host;
};
