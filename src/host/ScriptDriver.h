#pragma once
#include <string>
#include <vector>

#include "host/Host.h"

// Runs the app headless from a script of one command per line and checks
// expectations. Exit status: 0 all held, 1 an expectation failed, 2 a bad line
// or a text/name that matched no node.
class ScriptDriver {
public:
    explicit ScriptDriver(Host& host) : _host(host) {}
    // Relative file names in the script (camera pictures) are taken from here.
    void setBaseDir(std::string dir) { _baseDir = std::move(dir); }
    int run(const std::vector<std::string>& lines);
    static std::vector<std::string> readLines(const std::string& path);

private:
    // Returns false when the line is bad.
    bool execute(const std::string& command, std::vector<std::string>& args, int lineNo);
    void ensureStarted();
    void idle();
    void tick(int n);
    platform::Point toStage(double x, double y) const;
    platform::Node* findVisible(const std::string& text, bool byName);
    void tapNode(platform::Node& node);
    void fail(int lineNo, const std::string& what);
    void writeTree(const std::string& path);

    Host& _host;
    std::string _baseDir;
    bool _failed = false;
    bool _bad = false;
};
