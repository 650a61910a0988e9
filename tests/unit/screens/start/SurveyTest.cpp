/*
 * Checks when the survey prompt appears over repeated starts of the app that share a data folder.
 * start() runs one complete app with a scripted answer and reports how often the dialog was shown
 * and which addresses were opened. The fixture is gone when start() returns, so only the folder
 * carries anything into the next start, and the stored count can be read from it in between.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/services/KeyValueStore.h"
#include "support/AppFixture.h"

namespace {

// One start of the app on a data folder that persists between starts.
struct SurveyRun {
    enum Answer { Later, Yes, NoThanks, Cancel, NoDialog };
    Answer answer;
    bool expectShown;
};

struct Outcome {
    int shown = 0;
    std::vector<std::string> urls;
};

// The answer is scripted before f.start(), because the prompt can already come up while the app
// starts.
Outcome start(const std::string& dataDir, SurveyRun::Answer answer) {
    AppFixture f(1080, 1920, dataDir);
    auto* alert = f.host->scriptedAlert();
    switch (answer) {
    // First the cancel flag, then the button. 1 and 2 are the two buttons in the order checked
    // below, "Ja" and "Nein danke"; 0 is neither of them.
    case SurveyRun::Later: alert->setAnswer({false, 0}); break;
    case SurveyRun::Yes: alert->setAnswer({false, 1}); break;
    case SurveyRun::NoThanks: alert->setAnswer({false, 2}); break;
    case SurveyRun::Cancel: alert->setAnswer({true, 0}); break;
    case SurveyRun::NoDialog: alert->setAbsent(); break;
    }
    f.start();
    f.idle();
    // Back to the start screen within the run: never asked again.
    f.manager().gotoScreen(ScreenEvent("diary", true));
    f.idle();
    f.manager().gotoScreen(ScreenEvent("history"));
    f.idle();
    if (alert->shown()) {
        EXPECT_EQ(alert->lastTitle(), "Helfen Sie uns, die Calmora „Mimbelo“ App zu verbessern!");
        EXPECT_EQ(alert->lastMessage(), "Klicken Sie hier und teilen Sie uns Ihre Meinung mit!");
        EXPECT_EQ(alert->lastButtons(), (std::vector<std::string>{"Ja", "Nein danke"}));
    }
    // Counted over the whole run, so a second prompt on returning to the start screen would give 2
    // and fail the test.
    return {alert->shown(), f.host->recordedUrls()->opened()};
}

long long storedCount(const std::string& dataDir) {
    platform::KeyValueStore stores(dataDir);
    // The default of -1 tells a count that was never stored from a stored 0.
    return stores.open("survey").getInt("count", -1);
}

}  // namespace

TEST(Survey, PromptOverSeveralStarts) {
    struct Scenario {
        const char* name;
        std::vector<SurveyRun> runs;
        long long finalCount;
        int urlsOpened;
    } scenarios[] = {
        {"four times later, then never",
         {{SurveyRun::Later, true}, {SurveyRun::Later, true}, {SurveyRun::Cancel, true}, {SurveyRun::Later, true}, {SurveyRun::Later, false}},
         4, 0},
        {"yes at the second start",
         {{SurveyRun::Later, true}, {SurveyRun::Yes, true}, {SurveyRun::Later, false}, {SurveyRun::Later, false}},
         2, 1},
        {"no thanks",
         {{SurveyRun::NoThanks, true}, {SurveyRun::Later, false}},
         1, 0},
        {"no dialog on the device",
         {{SurveyRun::NoDialog, false}, {SurveyRun::NoDialog, false}, {SurveyRun::Later, true}},
         1, 0},
    };
    for (const auto& s : scenarios) {
        // A new folder for each scenario, removed at the end of the round, so no count leaks into
        // the next one.
        QTemporaryDir dir;
        const std::string data = dir.path().toStdString();
        int urls = 0;
        for (size_t i = 0; i < s.runs.size(); ++i) {
            const Outcome o = start(data, s.runs[i].answer);
            EXPECT_EQ(o.shown, s.runs[i].expectShown ? 1 : 0) << s.name << ", start " << i + 1;
            for (const auto& u : o.urls) EXPECT_EQ(u, "https://umfrage.mimbelo.example/app");
            urls += static_cast<int>(o.urls.size());
            if (i == 0 && s.runs[0].answer == SurveyRun::NoDialog) {
                // Without a dialog the count is stored but not raised, so the prompt is still due
                // at a later start.
                EXPECT_EQ(storedCount(data), 0) << s.name;
            }
        }
        EXPECT_EQ(storedCount(data), s.finalCount) << s.name;
        EXPECT_EQ(urls, s.urlsOpened) << s.name;
    }
}
