#pragma once
#include <QStringList>
#include <string>

#include "host/Host.h"

class QCommandLineParser;

// What the command line asks for. Read before the application object exists,
// so that a wrong line, --help and --version need no display.
struct CommandLine {
    enum class Action { Run, Help, Version, Wrong };
    Action action = Action::Run;
    std::string error;  // with Wrong: what is wrong, in Qt's parser's words
    HostOptions options;
    bool sized = false;  // --size given
    std::string script, page, pageOut, restore;
    bool firstFrameExit = false;  // print a line once the first frame is painted, then end
    bool headless() const { return !script.empty() || !page.empty() || !restore.empty(); }
};

// `arguments` as main's argv, the program first. Qt's standard options
// (-platform, -style, -display, ...) are accepted and left to Qt.
CommandLine readCommandLine(const QStringList& arguments);

// The app's options, for printing the help or the version with Qt's parser.
void describeOptions(QCommandLineParser& parser);

// The project's version, from CMake.
const char* appVersion();
