#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "host/ScriptRun.h"

namespace {

// The driver's exit status for a script.
int statusOf(const QString& script) { return runScript(script).status; }

}  // namespace

TEST(ScriptKeys, ModifiersComeBeforeTheKeyEachWithAPlus) {
    struct Case {
        const char* script;
        int status;
    } cases[] = {
        // Shift+Tab from no focus lands on the last button, "Info & Kontakt".
        {"start\nkey shift+tab\nkey enter\nidle\nexpect screen info\n", 0},
        {"start\nkey tab\nkey shift+tab\nkey space\nidle\nexpect screen info\n", 0},
        // Without Shift the same keys go forwards, to "Mein Baby".
        {"start\nkey tab\nkey enter\nidle\nexpect screen baby\n", 0},
        {"start\nkey ctrl+a\nkey ctrl+shift+z\nkey alt+meta+x\nkey shift+A\nexpect screen welcome\n", 0},
        {"start\nkey ctrl++\nexpect screen welcome\n", 0},
        {"start\nkey +\n", 0},
        {"start\nkey hyper+a\n", 2},
        {"start\nkey shift+\n", 2},
        {"start\nkey shift+nothing\n", 2},
        {"start\nkey shift+tab extra\n", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(statusOf(c.script), c.status) << c.script;
}
