#pragma once
#include <span>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/ScriptSession.h"

// One command of the script driver: its name, its arguments as shown to
// people, what it does in a line, and the action that runs it (false when the
// arguments do not fit). A command with `sub` commands (expect WHAT ...) runs
// the one its first argument names.
struct ScriptCommand {
    using Action = bool (*)(ScriptSession&, const std::vector<std::string>& args);
    const char* name;
    const char* syntax;
    const char* summary;
    Action run = nullptr;
    bool setup = false;  // leaves the app unstarted (the others start it first)
    std::span<const ScriptCommand> sub = {};

    // The name with its arguments: `drag X1 Y1 X2 Y2 [STEPS]`.
    std::string form() const;
};

// Runs the app headless from a script of one command per line and checks
// expectations. Exit status: 0 all held, 1 an expectation failed, 2 a bad line
// or a text/name that matched no node. For a line it cannot read it prints
// the usage (of that command, or of all) on standard error.
class ScriptDriver {
public:
    explicit ScriptDriver(Host& host) : _session(host) {}
    // Relative file names in the script (camera pictures) are taken from here.
    void setBaseDir(std::string dir) { _session.setBaseDir(std::move(dir)); }
    int run(const std::vector<std::string>& lines);
    // One line at a time, for a host that runs the lines from its event loop:
    // false once the app has exited. `index` counts from 0; given the whole
    // script, a shot right after the start is drawn before the other screens are built.
    bool runLine(size_t index, const std::string& line, const std::vector<std::string>* script = nullptr);
    // The exit status of what ran so far.
    int status() const;
    static std::vector<std::string> readLines(const std::string& path);

    // Every command, in the order the usage lists them.
    static std::span<const ScriptCommand> commands();
    // The list of all commands; and the lines of one (with its sub commands).
    static std::string usage();
    static std::string usage(const ScriptCommand& command);

private:
    bool execute(const ScriptCommand& command, const std::vector<std::string>& args);

    ScriptSession _session;
};
