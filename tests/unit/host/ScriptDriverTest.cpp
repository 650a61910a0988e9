#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct Result {
    int status;
    QString out;
};

// Runs the real binary on a script; the driver's status and output.
Result runScript(const QString& script) {
    QTemporaryDir dir;
    QFile f(dir.filePath("t.script"));
    f.open(QIODevice::WriteOnly);
    f.write(script.toUtf8());
    f.close();
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(MIMBELO_BINARY, {"--script", f.fileName(), "--log", dir.filePath("log.txt"), "--data-dir", dir.filePath("d")});
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

}  // namespace

TEST(ScriptDriver, ExitStatusFollowsTheExpectations) {
    struct Case {
        const char* script;
        int status;
        const char* output;  // a piece of what it prints
    } cases[] = {
        {"start\nexpect screen welcome\nexpect history\n", 0, ""},
        {"expect screen diary\nexpect screen welcome\n", 1, "FAIL line 1: screen is welcome, expected diary"},
        {"# comment\n\nfly away\n", 2, "BAD line 3"},
        {"tap \"Kein solcher Text\"\n", 2, "BAD line 1"},
        {"tap \"unclosed\n", 2, "BAD line 1"},
        {"start\nkey back\nexpect screen diary\n", 0, "exited at line 2"},
        {"tap #ButtonDiary\nidle\nexpect history welcome\nexpect text \"Gesundheitstagebuch\"\n", 0, ""},
        {"start\nsize 100x100\n", 2, "BAD line 2"},
    };
    for (const auto& c : cases) {
        const Result r = runScript(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.output)) << c.script << r.out.toStdString();
    }
}
