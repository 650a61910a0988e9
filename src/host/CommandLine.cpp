/*
 * Turns the program's arguments into a CommandLine, using one QCommandLineParser set-up for both
 * reading and help. The options are declared first, then parsed, and then checked in order: parse
 * errors, help, version, the size, and last the positional arguments. The first of these that
 * applies decides the action and ends the reading; otherwise the action stays Run. Nothing is
 * printed and the process is not ended here, so the caller acts on the result.
 */
#include "host/CommandLine.h"

#include <QCommandLineParser>
#include <cstdio>

namespace {

// Qt's own options (QGuiApplication, QApplication and the X11 platform): the
// parser knows them so as not to refuse them, and leaves them to Qt.
const char* const QT_VALUE_OPTIONS[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                        "qmljsdebugger", "qwindowgeometry", "geometry", "qwindowicon",
                                        "icon", "qwindowtitle", "title", "session",
                                        "style", "stylesheet", "display", "name",
                                        "visual"};
const char* const QT_FLAG_OPTIONS[] = {"reverse", "widgetcount", "testability", "sync", "nograb", "dograb"};

// Declares Qt's options without reading them. Those in the value list need a value name, so that
// the parser takes the next argument as their value: in "-platform offscreen" the second word
// would otherwise count as a positional argument and be refused.
void addQtOptions(QCommandLineParser& parser) {
    for (const char* name : QT_VALUE_OPTIONS) {
        QCommandLineOption o(QString::fromLatin1(name), QString(), "value");
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : QT_FLAG_OPTIONS) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

}  // namespace

const char* appVersion() { return MIMBELO_VERSION; }

void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "Health diary, day planner and milestones for parents of young children.\n"
        "Qt's standard options (-platform, -style, -display, -reverse, ...) are accepted too.");
    // Makes "-platform" mean the same as "--platform". By default the parser would read it as the
    // single letters p, l, a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {"size", "The display area in device pixels, width x height such as 1080x1920 (default: a phone-shaped "
                 "window that fits the screen).",
         "pixels"},
        {"data-dir", "Keep the database and the pictures in DIR instead of the standard data folder.", "DIR"},
        {"documents-dir", "Write exports, backups and mail drafts to DIR instead of the standard documents folder.",
         "DIR"},
        {"restore", "Verify the backup FILE and replace the data with it, without a window.", "FILE"},
        {"script", "Run without a window, driven by the commands in FILE (for tests).", "FILE"},
        {"outbox", "With --script: write each mail to DIR as 001.eml, 002.eml, ...", "DIR"},
        {"log", "Append the debug log to FILE instead of writing it to stderr.", "FILE"},
        {"render-page", "Render the content page NAME to the PNG file given after it, without a window.", "NAME"},
        {"first-frame-exit", "Print \"first-frame\" once the window's first frame is painted, then quit."},
    });
    parser.addPositionalArgument("OUT.png", "With --render-page: the PNG file to write.", "[OUT.png]");
    addQtOptions(parser);
}

CommandLine readCommandLine(const QStringList& arguments) {
    CommandLine line;
    QCommandLineParser parser;
    describeOptions(parser);
    // Returns a copy of the line as filled so far, so a Wrong result can carry options that were
    // already read.
    auto wrong = [&line](const QString& error) {
        line.action = CommandLine::Action::Wrong;
        line.error = error.toStdString();
        return line;
    };
    // parse() only reports failure, where process() would print the error and end the program
    // itself.
    if (!parser.parse(arguments)) return wrong(parser.errorText());
    // Asked before the other values are checked, so --help together with a malformed --size still
    // gives the help. Help also wins over --version.
    if (parser.isSet("help") || parser.isSet("help-all")) return line.action = CommandLine::Action::Help, line;
    if (parser.isSet("version")) return line.action = CommandLine::Action::Version, line;

    auto text = [&parser](const char* name) { return parser.value(name).toStdString(); };
    HostOptions& o = line.options;
    if (parser.isSet("size")) {
        char rest = 0;
        // The trailing %c catches leftovers: "1080x1920" converts two values and passes,
        // "1080x1920px" converts three and "1080" only one, so both are refused. Zero and negative
        // sides are refused too.
        if (std::sscanf(text("size").c_str(), "%dx%d%c", &o.width, &o.height, &rest) != 2 || o.width <= 0 ||
            o.height <= 0)
            return wrong("Invalid size '" + parser.value("size") + "': expected width x height, such as 1080x1920.");
        line.sized = true;
    }
    // An option that was not given yields an empty string, which headless() and the host's folder
    // choices read as not set.
    o.dataDir = text("data-dir");
    o.documentsDir = text("documents-dir");
    o.outboxDir = text("outbox");
    o.logFile = text("log");
    line.script = text("script");
    line.restore = text("restore");
    line.page = text("render-page");
    line.firstFrameExit = parser.isSet("first-frame-exit");
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet("render-page")) {
        // The page name is the option's own value, so exactly one positional argument, the PNG
        // file, must remain.
        if (positional.size() != 1) return wrong("--render-page needs a page name and one PNG file.");
        line.pageOut = positional.front().toStdString();
    } else if (!positional.isEmpty()) {
        // Without --render-page no positional argument has a meaning; the first one is named in
        // the error.
        return wrong("Unexpected argument '" + positional.front() + "'.");
    }
    return line;
}
