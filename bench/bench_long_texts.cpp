// Browsing the lists when a few entries hold very long texts (1 MB each):
// the same browse on the same records without those texts is the baseline,
// measured in the same run; the goal is at most 1.5 times it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "app/App.h"
#include "app/ScreenEvent.h"
#include "host/AppRoot.h"
#include "host/Host.h"
#include "platform/Renderer.h"
#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"
#include "ui/ReportItem.h"
#include "Frames.h"

namespace {

// Words of German prose, `chars` bytes in all, each paragraph a few hundred.
std::string longText(std::size_t chars) {
    static const char* words[] = {"Heute", "Nacht", "hatte", "Lena", "wieder", "Fieber", "und", "wir", "haben",
                                  "den", "Kinderarzt", "angerufen,", "der", "meinte", "viel", "trinken.", "Grüße"};
    std::string out;
    // Steps of 7 alone would take the 17 words in one fixed round. Adding i / 5 shifts that round
    // every five words, so i = 0, 1, 2, 3 picks words 0, 7, 14, 4, and i = 5 picks word 2 instead
    // of 1.
    for (int i = 0; out.size() < chars; ++i) {
        out += words[(i * 7 + i / 5) % 17];
        out += (i % 61 == 60) ? "\n" : " ";
    }
    // The loop ends on a whole word and its separator, so the overshoot is cut off to reach the
    // exact size.
    out.resize(chars);
    return out;
}

// Entries in the diary, planner and milestone lists, a day heading for every
// three; `long` of the diary's entries (spread over the list) hold 1 MB of text.
void fill(const std::string& file, int n, int longTexts) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // One transaction holds all the rows; otherwise each insert would commit, and sync the file,
    // by itself.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* diary = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO diary (category, type, temperature, date, strength, medicine, description, "
                           "picture) VALUES ('allergy', 'Allergie', '', ?, '', '', ?, '')", -1, &diary, nullptr);
    sqlite3_stmt* planner = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO planner (category, type, date, description, picture) VALUES ('sleep', "
                           "'Schlaf', ?, ?, '')", -1, &planner, nullptr);
    sqlite3_stmt* milestone = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO milestones (baby, category, type, date, description, picture) VALUES (1, "
                           "'word', 'Erstes Wort', ?, ?, '')", -1, &milestone, nullptr);
    sqlite3_exec(db, "INSERT INTO baby (name, birthday, weight, size, picture) VALUES ('Lena', '01.03.2026', "
                     "'3400', '51', '')", nullptr, nullptr, nullptr);
    const std::string huge = longText(1 << 20);
    auto text = [](sqlite3_stmt* s, int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which the temporary strings passed
        // below need: they are gone before the statement is stepped.
        sqlite3_bind_text(s, i, v.c_str(), -1, SQLITE_TRANSIENT);
    };
    for (int i = 0; i < n; ++i) {
        // The division drops the remainder, so entries 0 to 2 fall on 23.12.2026, 3 to 5 on the
        // 22nd, and so on back in time.
        const std::string date = QDate(2026, 12, 23).addDays(-i / 3).toString("d.M.yyyy").toStdString() + " Morgen";
        // With n = 1000 and four long texts the spacing is 250, which picks i = 1, 251, 501 and
        // 751. The last condition stops extra picks when n doesn't divide evenly: 10 entries with
        // four texts would otherwise also take i = 9. The first test avoids a division by zero,
        // and n must not be smaller than longTexts for the same reason.
        const bool isLong = longTexts > 0 && i % (n / longTexts) == 1 && i / (n / longTexts) < longTexts;
        text(diary, 1, date);
        // Each long text its own: the entry's number leads it.
        text(diary, 2, isLong ? std::to_string(i + 1) + ". " + huge : i % 2 ? "" : "Eintrag " + std::to_string(i + 1) + ": ruhiger Tag");
        sqlite3_step(diary);
        // A stepped statement takes new bindings only after a reset.
        sqlite3_reset(diary);
        text(planner, 1, date);
        text(planner, 2, "Notiz " + std::to_string(i + 1));
        sqlite3_step(planner);
        sqlite3_reset(planner);
        text(milestone, 1, date);
        text(milestone, 2, "Meilenstein " + std::to_string(i + 1));
        sqlite3_step(milestone);
        sqlite3_reset(milestone);
    }
    // SQLite refuses to close a connection that still has open statements, so all three are
    // finalized before sqlite3_close.
    sqlite3_finalize(diary);
    sqlite3_finalize(planner);
    sqlite3_finalize(milestone);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A host on its own temporary data folder, with the figures its browsing yields. The folder is
// declared before the host, so the host is destroyed first and its files stay in place until then.
struct Browser {
    QTemporaryDir dir;
    std::unique_ptr<Host> host;
    QImage frame{1080, 1920, QImage::Format_ARGB32_Premultiplied};
    double shownMs = 0, worstFrame = 0;  // the lists shown (tap to first frame), the worst drag frame

    Browser(int n, int longTexts) {
        HostOptions o = bench::scriptedOptions(dir);
        host = std::make_unique<Host>(o);
        host->start();
        // fill makes no tables, so the host's start-up has to be through before the rows are
        // written.
        idle();
        fill(o.dataDir + "/app.sqlite", n, longTexts);
    }
    void idle() { bench::settle(*host); }
    void render() { bench::render(*host, frame); }
    // Each list shown, dragged through for `frames` frames of 40 units and left.
    void browse(int frames) {
        // Positions are given in the app's units and multiplied by the device scale for the stage.
        const double k = host->app()->deviceScale();
        for (const auto& [screen, value] : {std::pair<const char*, const char*>{"diary-list", "all"},
                                            {"planner-list", nullptr}, {"baby-milestones", nullptr}}) {
            // Covers the screen change, the settling and one more frame; shownMs adds this up over
            // the three lists.
            QElapsedTimer st;
            st.start();
            host->app()->manager().gotoScreen(
                ScreenEvent(screen, true, value ? std::optional<std::string>(value) : std::nullopt));
            idle();
            render();
            shownMs += st.nsecsElapsed() / 1e6;
            auto& stage = host->stage();
            double y = 1000;
            stage.pointerDown(320 * k, y * k);
            for (int i = 0; i < frames; ++i) {
                y -= 40;
                // From 1000, 21 moves bring the finger to 160. The next would reach 120, so it
                // lifts where it last was, at 160, and presses again at 1000; that frame's move
                // then stays at the press point. A run of 150 frames needs seven strokes.
                if (y < 150) {
                    stage.pointerUp(320 * k, (y + 40) * k);
                    host->ticker().tick();
                    y = 1000;
                    stage.pointerDown(320 * k, y * k);
                }
                // Started after any lift and new press, so worstFrame holds only a move, its tick
                // and its drawing. The new press still counts in the caller's time for the whole
                // browse.
                QElapsedTimer ft;
                ft.start();
                stage.pointerMove(320 * k, y * k);
                host->ticker().tick();
                render();
                worstFrame = std::max(worstFrame, ft.nsecsElapsed() / 1e6);
            }
            stage.pointerUp(320 * k, y * k);
            idle();
            // Going back to the welcome screen makes each list open from the same place; this is
            // left out of shownMs.
            host->app()->manager().gotoScreen(ScreenEvent("welcome", true));
            idle();
            render();
        }
    }
};

}  // namespace

// Builds a plain and a heavy browser in each pass and times only their browse calls for the
// counters. The benchmark's own time also includes starting both hosts and filling both databases,
// so the counters are the figures to read.
static void BM_BrowseListsWithLongTexts(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), frames = 150;
    double base = 0, measure = 0, heavyShown = 0, plainShown = 0, worst = 0, plainWorst = 0;
    for (auto _ : state) {
        // Both are ready before the first clock starts, and they differ only in the descriptions
        // of four diary entries.
        Browser plain(n, 0), heavy(n, 4);
        QElapsedTimer t;
        t.start();
        plain.browse(frames);
        base += t.nsecsElapsed() / 1e6;
        t.restart();
        heavy.browse(frames);
        measure += t.nsecsElapsed() / 1e6;
        heavyShown += heavy.shownMs;
        plainShown += plain.shownMs;
        worst = std::max(worst, heavy.worstFrame);
        plainWorst = std::max(plainWorst, plain.worstFrame);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["measure_ms"] = measure / runs;
    state.counters["baseline_ms"] = base / runs;
    // Both sums cover the same passes, so their quotient needs no division by runs. The worst
    // frames below are maxima over the passes and aren't averaged either.
    state.counters["ratio"] = measure / base;
    state.counters["goal"] = 1.5;
    state.counters["shown_ms"] = heavyShown / runs;
    state.counters["shown_baseline_ms"] = plainShown / runs;
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_baseline_ms"] = plainWorst;
}
BENCHMARK(BM_BrowseListsWithLongTexts)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
