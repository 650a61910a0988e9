#pragma once
#include <string>

#include "host/Host.h"

// What a script's commands act on: the host, the script's folder, the line
// being run and whether anything went wrong so far.
class ScriptSession {
public:
    explicit ScriptSession(Host& host) : _host(host) {}

    Host& host() { return _host; }
    // Relative file names in the script (camera pictures) are taken from here.
    const std::string& baseDir() const { return _baseDir; }
    void setBaseDir(std::string dir) { _baseDir = std::move(dir); }
    int lineNo() const { return _lineNo; }
    void setLineNo(int lineNo) { _lineNo = lineNo; }

    // "FAIL line N: what": an expectation that did not hold.
    void fail(const std::string& what);
    // "BAD line N: what": a line that could not run.
    void bad(const std::string& what);
    bool failed() const { return _failed; }
    bool anyBad() const { return _bad; }

    void ensureStarted();
    // N frames, the queue drained before each and after the last.
    void tick(int n);
    // Until nothing animates and no job is outstanding (at most 600 frames).
    void idle();
    // Until no job is outstanding, without a frame: a completion's effects are seen before they animate away.
    void jobs();

    // Design units of the app's canvas to stage units.
    platform::Point toStage(double x, double y);
    // The topmost shown node with this text (or name) whose centre lies on the display.
    platform::Node* findVisible(const std::string& key, bool byName);
    // A tap on the node's centre.
    void tapNode(platform::Node& node);

private:
    Host& _host;
    std::string _baseDir;
    int _lineNo = 0;
    bool _failed = false;
    bool _bad = false;
};

// Shown, and not cut away by a mask at the given point (stage units).
bool effectivelyVisible(const platform::Node* node, platform::Point at);
