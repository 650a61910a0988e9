/*
 * Checks the command line from two sides: in process, by handing argument lists to the parser and
 * looking at the CommandLine it returns, and from outside, by running the built binary and reading
 * its exit status and output. The last test holds the help text and the version against the man
 * page, the changelog and the metainfo in the source tree, so a new option must also enter the man
 * page and a new version all three. The build has to define MIMBELO_BINARY and MIMBELO_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "host/CommandLine.h"

namespace {

using Action = CommandLine::Action;

// The program's name comes first, as in argv, so it is added here and the tests list only the
// arguments.
CommandLine read(QStringList args) {
    args.prepend("mimbelo");
    return readCommandLine(args);
}

struct Ran {
    // Stays apart from the statuses 0 and 2 that the tests expect, so a crashed run cannot pass
    // for either.
    int status = -1;
    QString out, err;
};

// Waits up to 30 seconds. A timeout is recorded as a failure but the function still returns,
// because gtest's ASSERT macros cannot be used in a function with a result.
Ran mimbelo(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(MIMBELO_BINARY, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString sourceFile(const char* path) {
    QFile f(QString(MIMBELO_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(f.readAll());
}

// Collects the first capture group of each match, so a pattern must have one. The set drops order
// and duplicates, and the multiline option lets ^ match at the start of each line, which both
// callers' patterns need.
QSet<QString> matches(const QString& text, const QString& pattern) {
    QSet<QString> found;
    for (const auto& m : QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text))
        found << m.captured(1);
    return found;
}

}  // namespace

TEST(CommandLineParser, ReadsEveryOptionOfTheApp) {
    const CommandLine none = read({});
    EXPECT_EQ(none.action, Action::Run);
    EXPECT_FALSE(none.headless());
    EXPECT_FALSE(none.sized);
    EXPECT_FALSE(none.firstFrameExit);

    const CommandLine script = read({"--script", "a.script", "--size", "540x960", "--data-dir", "d", "--documents-dir",
                                     "e", "--outbox", "o", "--log", "l.txt"});
    ASSERT_EQ(script.action, Action::Run) << script.error;
    EXPECT_EQ(script.script, "a.script");
    EXPECT_TRUE(script.headless());
    EXPECT_TRUE(script.sized);
    EXPECT_EQ(script.options.width, 540);
    EXPECT_EQ(script.options.height, 960);
    EXPECT_EQ(script.options.dataDir, "d");
    EXPECT_EQ(script.options.documentsDir, "e");
    EXPECT_EQ(script.options.outboxDir, "o");
    EXPECT_EQ(script.options.logFile, "l.txt");
    EXPECT_FALSE(script.options.scripted);  // main decides that

    const CommandLine page = read({"--render-page", "impressum", "out.png", "--size", "1080x1920"});
    ASSERT_EQ(page.action, Action::Run) << page.error;
    EXPECT_EQ(page.page, "impressum");
    EXPECT_EQ(page.pageOut, "out.png");
    EXPECT_TRUE(page.headless());

    const CommandLine restore = read({"--restore", "x.sqlar", "--data-dir", "d"});
    EXPECT_EQ(restore.restore, "x.sqlar");
    EXPECT_TRUE(restore.headless());

    const CommandLine timing = read({"--first-frame-exit", "--size", "540x960"});
    EXPECT_TRUE(timing.firstFrameExit);
    // Unlike --script, --render-page and --restore, this option does not make the run headless.
    EXPECT_FALSE(timing.headless());
    // A repeated option: the last one counts, as before.
    EXPECT_EQ(read({"--data-dir", "a", "--data-dir", "b"}).options.dataDir, "b");
}

TEST(CommandLineParser, HelpVersionAndWrongLines) {
    const struct {
        QStringList args;
        Action action;
    } cases[] = {
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"--help-all"}, Action::Help},
        {{"--script", "s", "--help"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"-v"}, Action::Version},
        {{"--bogus"}, Action::Wrong},
        {{"-x"}, Action::Wrong},
        {{"stray"}, Action::Wrong},
        {{"--script"}, Action::Wrong},
        {{"--size"}, Action::Wrong},
        {{"--size", "big"}, Action::Wrong},
        {{"--size", "540x"}, Action::Wrong},
        {{"--size", "540x960x2"}, Action::Wrong},
        {{"--size", "0x960"}, Action::Wrong},
        {{"--render-page", "impressum"}, Action::Wrong},
        {{"--render-page", "impressum", "a.png", "b.png"}, Action::Wrong},
        {{"--first-frame-exit", "yes"}, Action::Wrong},
        // Qt's standard options, in their single and double dash spellings, with and without values.
        {{"-platform", "offscreen", "--script", "s"}, Action::Run},
        {{"--platform=offscreen", "-style=Fusion", "-reverse", "--qwindowgeometry", "100x100+0+0"}, Action::Run},
        {{"-display", ":1", "-name", "kinder", "-sync", "-widgetcount", "-stylesheet", "a.qss"}, Action::Run},
    };
    for (const auto& c : cases) {
        const CommandLine line = read(c.args);
        EXPECT_EQ(line.action, c.action) << c.args.join(' ').toStdString() << ": " << line.error;
        // An error text and Action::Wrong must come together: a wrong line without a reason fails
        // here, and so does a reason on a line that is accepted.
        EXPECT_EQ(line.error.empty(), c.action != Action::Wrong) << c.args.join(' ').toStdString();
    }
    // The parser must take "offscreen" as the value of Qt's option; read as a stray argument, it
    // would make the line wrong.
    EXPECT_EQ(read({"-platform", "offscreen", "--script", "s"}).script, "s");
}

// The binary: the help and the version print and exit 0 without any display;
// a wrong line exits 2 with the reason on stderr; Qt's options reach Qt.
TEST(CommandLineParser, TheBinaryExitsWithTheStatusesOfTheManPage) {
    // With the xcb platform asked for and no display to reach, creating a GUI application would
    // abort. A status of 0 therefore shows that help and version are printed without one.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove("DISPLAY");
    noDisplay.remove("WAYLAND_DISPLAY");
    noDisplay.insert("QT_QPA_PLATFORM", "xcb");
    const Ran help = mimbelo({"--help"}, noDisplay);
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains("--documents-dir <DIR>")) << help.out.toStdString();
    EXPECT_FALSE(help.out.contains("--platform")) << "Qt's options only with --help-all";
    const Ran all = mimbelo({"--help-all"}, noDisplay);
    EXPECT_EQ(all.status, 0);
    EXPECT_TRUE(all.out.contains("--platform")) << all.out.toStdString();
    const Ran version = mimbelo({"--version"}, noDisplay);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.trimmed(), QString("Mimbelo ") + appVersion());

    for (const QStringList& wrong : {QStringList{"--bogus"}, QStringList{"--size", "big"}, QStringList{"stray"},
                                     QStringList{"--script"}}) {
        const Ran r = mimbelo(wrong, noDisplay);
        EXPECT_EQ(r.status, 2) << wrong.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("mimbelo: ")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }

    // Script, data and log all live in this directory, which is deleted at the end of the test, so
    // the run leaves the user's own data alone.
    QTemporaryDir dir;
    QFile script(dir.filePath("s.script"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("start\nidle\nexpect screen welcome\n");
    // Closing writes out the buffered text; without it the other process might read an empty or
    // cut script.
    script.close();
    // Needs no display because of the offscreen platform. Status 0 stands for two things: the Qt
    // options were not refused as unknown, and the script found the welcome screen.
    const Ran qt = mimbelo({"-platform", "offscreen", "-style", "Fusion", "-reverse", "--script", script.fileName(),
                            "--data-dir", dir.filePath("d"), "--log", dir.filePath("log.txt")});
    EXPECT_EQ(qt.status, 0) << qt.err.toStdString();
}

// The man page documents exactly the options the parser shows in --help, and
// names the version that --version prints, as the package's files do.
TEST(CommandLineParser, TheManPageListsTheOptionsOfTheHelp) {
    const Ran help = mimbelo({"--help"});
    ASSERT_EQ(help.status, 0);
    // Captures the long name without its dashes, with or without a short form before it: "  -h,
    // --help" gives "help" and "  --data-dir <DIR>" gives "data-dir".
    const QSet<QString> parsed = matches(help.out, R"(^\s+(?:-\w, )?--([a-z-]+))");
    const QString man = sourceFile("packaging/mimbelo.1");
    // The section ends at the next heading; searching from one character further on keeps the same
    // heading from being found again.
    const qsizetype from = man.indexOf(".SH OPTIONS"), to = man.indexOf(".SH", from + 1);
    ASSERT_GT(from, 0);
    // Roff writes a hyphen as \-, so the option appears as \-\-data\-dir and the capture is
    // data\-dir. A short form before it on the line is skipped.
    const QSet<QString> documented = matches(man.mid(from, to - from), R"(^\.BR? .*?\\-\\-([a-z\\-]+))");
    QSet<QString> manNames;
    // Removes the backslashes so that data\-dir becomes data-dir, as in the help. The loop
    // variable is a copy because remove changes the string in place.
    for (QString name : documented) manNames << name.remove('\\');
    EXPECT_EQ(manNames, parsed) << "man: " << QStringList(manNames.values()).join(' ').toStdString()
                                << "\nhelp: " << QStringList(parsed.values()).join(' ').toStdString();
    // Guards against both patterns matching nothing, as two empty sets would be equal.
    EXPECT_GE(parsed.size(), 12);

    const QString version = appVersion();
    EXPECT_TRUE(man.contains("\"Mimbelo " + version + "\"")) << "man page header";
    // Only the entry at the top of the changelog counts. The "-" ends the version, so that 1.2
    // would not match an entry for 1.20.
    EXPECT_TRUE(sourceFile("packaging/changelog").startsWith("mimbelo (" + version + "-"));
    EXPECT_TRUE(sourceFile("packaging/de.mimbelo.Mimbelo.metainfo.xml").contains("<release version=\"" + version + "\""));
}
