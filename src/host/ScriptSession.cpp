/*
 * Carries out what script lines ask of the host: it starts it, moves it on by frames or by jobs,
 * finds nodes on the stage and taps them. The waiting methods alternate draining the queue with
 * ticking or waiting, and their loops stop once the host has exited. Search and tap work in stage
 * units on the live node tree. Failures are printed at once and kept in flags that nothing here
 * clears, so a later good line does not hide them.
 */
#include "host/ScriptSession.h"

#include <QTransform>
#include <cstdio>
#include <functional>

#include "host/AppRoot.h"

void ScriptSession::fail(const std::string& what) {
    _failed = true;
    std::printf("FAIL line %d: %s\n", _lineNo, what.c_str());
}

void ScriptSession::bad(const std::string& what) {
    _bad = true;
    std::printf("BAD line %d: %s\n", _lineNo, what.c_str());
}

void ScriptSession::ensureStarted() {
    if (_host.started()) return;
    _host.start();
    // Work queued by the start runs before the first command looks at the stage.
    _host.queue().drain();
}

void ScriptSession::tick(int n) {
    for (int i = 0; i < n && !_host.exited(); ++i) {
        _host.queue().drain();
        _host.ticker().tick();
    }
    _host.queue().drain();
}

void ScriptSession::idle() {
    int ticks = 0;
    // Outstanding jobs are waited for also while something animates (a playing
    // sound ticks for ever): ticks alone never let a completion arrive.
    for (int spins = 0; spins < 100000 && !_host.exited(); ++spins) {
        _host.queue().drain();
        // After 600 ticks a running animation no longer holds the loop: it goes on only while the
        // queue is busy, then without frames.
        if (_host.ticker().active() && ticks < 600) {
            _host.ticker().tick();
            ++ticks;
            if (_host.queue().busy()) _host.queue().waitForWork(1);
        } else if (_host.queue().busy()) {
            _host.queue().waitForWork(50);
        } else {
            break;
        }
    }
    _host.queue().drain();
}

void ScriptSession::jobs() {
    // The count bounds the wait, so a job that never finishes cannot hang the script.
    for (int spins = 0; spins < 100000 && !_host.exited() && _host.queue().busy(); ++spins) {
        _host.queue().waitForWork(50);
        _host.queue().drain();
    }
    _host.queue().drain();
}

platform::Point ScriptSession::toStage(double x, double y) {
    return _host.app()->localToGlobal({x, y});
}

platform::Node* ScriptSession::findVisible(const std::string& key, bool byName) {
    platform::Node* found = nullptr;
    const platform::Rect view{0, 0, _host.stage().stageWidth(), _host.stage().stageHeight()};
    std::function<void(platform::Node&)> walk = [&](platform::Node& n) {
        // A hidden or fully transparent node takes its whole subtree out of the search.
        if (!n.visible() || n.alpha() <= 0) return;
        const std::string* text = n.textContent();
        const bool match = byName ? n.name() == key : (text && *text == key);
        if (match) {
            // Its centre, where a tap lands, must lie on the display.
            const platform::Rect b = n.boundsIn(nullptr);
            const platform::Point centre{b.x + b.w / 2, b.y + b.h / 2};
            if (view.contains(centre) && effectivelyVisible(&n, centre)) found = &n;  // later in paint order lies on top
        }
        for (const auto& c : n.children()) walk(*c);
    };
    walk(_host.stage());
    return found;
}

void ScriptSession::tapNode(platform::Node& node) {
    const platform::Rect b = node.boundsIn(nullptr);
    const double x = b.x + b.w / 2, y = b.y + b.h / 2;
    // The stage gets a point, not the node: a box at x 10 with width 40 is tapped at 30.
    _host.stage().pointerDown(x, y);
    _host.stage().pointerUp(x, y);
    _host.queue().drain();
}

bool effectivelyVisible(const platform::Node* n, platform::Point at) {
    for (; n; n = n->parent()) {
        if (!n->visible() || n->alpha() <= 0) return false;
        if (const auto& mask = n->mask()) {
            // The mask lies in the masked node's units.
            const platform::Point local = n->globalToLocal(at);
            // From the node's units into the mask's own, which its bounds use: with a mask shifted
            // by 20, x 25 becomes 5. Only the bounds count, not the shape drawn inside them.
            const QPointF p = mask->localTransform().inverted().map(QPointF(local.x, local.y));
            if (!mask->localBounds().contains({p.x(), p.y()})) return false;
        }
    }
    return true;
}
