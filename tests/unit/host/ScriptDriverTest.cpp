/*
 * Runs small scripts through the real binary and checks exit status and output, and holds the
 * command table against the binary's usage texts and the README. Status 0 means the script held, 1
 * that an expectation failed, and 2 that a line could not be read or carried out. The table drives
 * the later tests: a command added to it is tried with bad arguments automatically, and its README
 * line must be added in the same place.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <set>
#include <string>
#include <vector>

#include "host/ScriptDriver.h"
#include "host/ScriptRun.h"

using Result = ScriptRun;

TEST(ScriptDriver, ExitStatusFollowsTheExpectations) {
    struct Case {
        const char* script;
        int status;
        // An empty piece is contained in any output, so those cases check the status alone.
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

// Separates an expectation that is read but does not hold (1) from one that cannot be read (2): a
// missing screen name or an unquoted text is the second kind. The history does not hold the
// current screen, so it is still empty on the welcome screen.
TEST(ScriptDriver, ExpectationsAreNamedByTheirFirstWord) {
    struct Case {
        const char* script;
        int status;
        const char* output;
    } cases[] = {
        {"expect no-url\nexpect no-text \"Kein solcher Text\"\n", 0, ""},
        {"expect url\n", 1, "FAIL line 1: no address was opened"},
        {"expect url \"https://example.org\"\n", 1, "FAIL line 1: last address is \"\""},
        {"expect log \"no such line\"\n", 1, "FAIL line 1: log has no line \"no such line\""},
        {"expect history welcome\n", 1, "FAIL line 1: history is [], expected [welcome]"},
        {"expect text \"Kein solcher Text\"\n", 1, "FAIL line 1: not visible: \"Kein solcher Text\""},
        {"expect screen\n", 2, "BAD line 1: expect screen"},
        {"expect \"screen\" welcome\n", 2, "BAD line 1"},  // a quoted TEXT names no expectation
        {"expect text unquoted\n", 2, "BAD line 1"},
        {"expect\n", 2, "BAD line 1"},
    };
    for (const auto& c : cases) {
        const Result r = runScript(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.output)) << c.script << r.out.toStdString();
    }
}

// A line it cannot read gets the usage of its command, from the table; an
// unknown command gets the whole list. Every command but echo (which takes
// any words) refuses six numbers; the set-up ones come first, as size must.
TEST(ScriptDriver, ABadLineGetsItsCommandsUsage) {
    // These pointers are used after the loops end, so commands() must hand out a table that lives
    // on, not a temporary copy.
    std::vector<const ScriptCommand*> order;
    std::set<std::string> names;
    bool pastSetup = false;  // the usage and the README say "the ones above start"
    for (const auto& c : ScriptDriver::commands()) {
        EXPECT_TRUE(names.insert(c.name).second) << "two commands named " << c.name;
        // Once a command that is not set-up has been seen, a later set-up one breaks the order the
        // usage text relies on.
        EXPECT_FALSE(c.setup && pastSetup) << c.name << " follows a command that starts the app";
        pastSetup = pastSetup || !c.setup;
        if (c.setup) order.push_back(&c);
    }
    // The second pass adds the remaining commands behind the set-up ones, so no line fails merely
    // for coming after the app's start.
    for (const auto& c : ScriptDriver::commands())
        if (!c.setup && std::string(c.name) != "echo") order.push_back(&c);
    std::string script;
    for (const ScriptCommand* c : order) script += std::string(c->name) + " 1 2 3 4 5 6\n";
    // An unknown command, last on purpose: the full usage it brings must then be the end of the
    // error output.
    script += "fly away\n";
    const Result r = runScript(QString::fromStdString(script));
    EXPECT_EQ(r.status, 2);
    int lineNo = 1;
    for (const ScriptCommand* c : order) {
        const std::string line = std::string(c->name) + " 1 2 3 4 5 6";
        // The driver goes on after a bad line, so a single run reports them all, the lines on
        // standard output and the usages on standard error.
        EXPECT_TRUE(r.out.contains(QString("BAD line %1: %2\n").arg(lineNo++).arg(line.c_str()))) << line << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromStdString("usage:\n" + ScriptDriver::usage(*c)))) << c->name << "\n" << r.err.toStdString();
    }
    EXPECT_TRUE(r.out.contains(QString("BAD line %1: fly away\n").arg(lineNo)));
    EXPECT_TRUE(r.err.endsWith(QString::fromStdString(ScriptDriver::usage()))) << r.err.toStdString();
    // The line break and indent before the name make sure that it starts an entry and is not just
    // a word in some summary.
    for (const char* name : {"size", "expect", "tap", "drag"})
        EXPECT_NE(ScriptDriver::usage().find(std::string("\n  ") + name + " "), std::string::npos) << name;
}

// Counts a headless run cannot finish are refused as unreadable lines, before
// any frame runs; the bounds themselves are taken.
TEST(ScriptDriver, CountsBeyondTheirBoundsAreBadLines) {
    // The first three lines are over the limit; 36000 ticks and 1000 drag steps are exactly on it
    // and must be read although bad lines came before them.
    const Result r = runScript("tick 2147483647\ndrag 10 10 20 20 1e9\ntick 1e300\ntick 36000\ndrag 10 10 20 20 1000\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.contains("BAD line 1: tick 2147483647\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("BAD line 2: drag 10 10 20 20 1e9\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("BAD line 3: tick 1e300\n")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("BAD line 4")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("BAD line 5")) << r.out.toStdString();
}

// The README's list of commands is the table's, line for line.
TEST(ScriptDriver, ReadmeListsTheCommandsOfTheTable) {
    // Written the way the README writes it: a sub-command is indented by two spaces and repeats
    // its command's name.
    std::vector<std::string> want;
    for (const auto& c : ScriptDriver::commands()) {
        want.push_back("- `" + c.form() + "`: " + c.summary);
        for (const auto& s : c.sub) want.push_back("  - `" + std::string(c.name) + " " + s.form() + "`: " + s.summary);
    }
    QFile readme(QString(MIMBELO_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    std::vector<std::string> have;
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
        // Any other "## " heading ends the section, while a "### " one does not. Prose between the
        // entries is passed over.
        if (line.startsWith("## ")) inSection = line == "## The script driver";
        else if (inSection && (line.startsWith("- `") || line.startsWith("  - `"))) have.push_back(line.toStdString());
    }
    // Printed on failure as the complete list, ready to be pasted into the README.
    std::string block;
    for (const auto& w : want) block += w + "\n";
    EXPECT_EQ(have, want) << "the list for README.md's \"## The script driver\":\n" << block;
}
