#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "store/Database.h"
#include "app/ScreenEvent.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "screens/diary/DiaryCurve.h"
#include "screens/diary/DiaryFever.h"
#include "platform/Keys.h"
#include "support/AppFixture.h"
#include "ui/BitmapButton.h"
#include "ui/CurveLayout.h"
#include "ui/FeverCurve.h"
#include "ui/FeverGraph.h"
#include "ui/Label.h"
#include "ui/Navigation.h"

namespace {

// The navigation requests a screen raises, as the manager receives them.
struct Requests {
    struct Request {
        std::string target;
        bool history;
        std::optional<std::string> value;
    };
    std::vector<Request> seen;
    void watch(platform::Node& screen) {
        screen.addEventListener(ScreenEvent::GOTO, [this](platform::Event& e) {
            const auto& r = static_cast<const ScreenEvent&>(e);
            seen.push_back({r.targetScreen(), r.registerInHistory(), r.value()});
        });
    }
};

struct FeverScreens : public ::testing::Test {
    AppFixture f;

    void SetUp() override {
        f.start();
        f.idle();  // the database is ready
    }
    void go(const std::string& target, bool history, std::optional<std::string> value = std::nullopt) {
        f.manager().gotoScreen(ScreenEvent(target, history, std::move(value)));
        f.idle();
    }
    // A point of a node's own frame in the design units of the viewport.
    platform::Point at(const platform::Node& node, platform::Point p) {
        return f.app().globalToLocal(node.localToGlobal(p));
    }
    platform::Point centreOf(const platform::Node& node) {
        const auto b = node.boundsIn(&f.app());
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    void insertFever(const std::string& temperature, const std::string& date) {
        auto st = std::make_shared<SqlStatement>("INSERT INTO diary (category, temperature, date) VALUES (?, ?, ?)");
        st->setParameter(0, std::string("fever"));
        st->setParameter(1, temperature);
        st->setParameter(2, date);
        ASSERT_TRUE(App::DB->executeStatement(st, [](const SqlStatement&) {}));
        f.idle();
    }
};

// ---- the fever reading ----

struct DiaryFeverScreen : public FeverScreens {
    DiaryFever* screen = nullptr;
    ui::FeverGraph* graph = nullptr;
    Requests requests;

    void SetUp() override {
        FeverScreens::SetUp();
        screen = static_cast<DiaryFever*>(f.manager().screenByName("diary-fever").get());
        graph = screen->graph().get();
        requests.watch(*screen);
        go("diary", true);
        go("diary-new", true, "fever");
    }
    // Drags the marker by `dy` design units, in the given steps.
    void dragMarker(std::vector<double> steps) {
        auto p = centreOf(*graph->arrow());
        f.press(p.x, p.y);
        for (double dy : steps) {
            p.y += dy;
            f.move(p.x, p.y);
        }
        f.release(p.x, p.y);
    }
    double scaleTop() const { return graph->graph()->y(); }
    double scaleHeight() const { return graph->graph()->height(); }
};

TEST_F(DiaryFeverScreen, OpensWithTheReadingOfTheFormAndPlacesTheMarker) {
    struct Case {
        const char* value;
        double reading;
        const char* text;
        bool warning;
        const char* target;
    };
    const Case cases[] = {
        {"new:36", 36, "36,0", false, "diary-new"},
        {"edit:38.5", 38.5, "38,5", false, "diary-edit"},
        {"new:38.96", 38.96, "39,0", true, "diary-new"},
        {"edit:38.94", 38.94, "38,9", false, "diary-edit"},
        {"new:41", 41, "41,0", true, "diary-new"},
        {"edit:35.5", 35.5, "35,5", false, "diary-edit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        go("diary-new", false, "fever");
        go("diary-fever", false, c.value);
        ASSERT_EQ(f.current(), "diary-fever");
        EXPECT_DOUBLE_EQ(graph->temp(), c.reading);
        EXPECT_EQ(graph->temperatureField()->text(), c.text);
        EXPECT_EQ(graph->warning()->visible(), c.warning);
        EXPECT_EQ(screen->returnTarget(), c.target);
        EXPECT_EQ(graph->arrow()->y(), ui::FeverGraph::markerY(c.reading, scaleTop(), scaleHeight()));
    }
    EXPECT_EQ(graph->arrow()->y(), scaleTop() + scaleHeight());
}

TEST_F(DiaryFeverScreen, DraggingTheMarkerStopsAtBothEndsOfTheScale) {
    go("diary-fever", false, "new:36");
    int screenPresses = 0;
    screen->addEventListener(platform::pointer::DOWN, [&](platform::Event&) { ++screenPresses; });

    dragMarker({-200, -400, -900});
    EXPECT_EQ(graph->arrow()->y(), scaleTop());
    EXPECT_DOUBLE_EQ(graph->temp(), 41);
    EXPECT_EQ(graph->temperatureField()->text(), "41,0");
    EXPECT_TRUE(graph->warning()->visible());

    dragMarker({300, 700, 900});
    EXPECT_EQ(graph->arrow()->y(), scaleTop() + scaleHeight());
    EXPECT_DOUBLE_EQ(graph->temp(), 35.5);
    EXPECT_EQ(graph->temperatureField()->text(), "35,5");
    EXPECT_FALSE(graph->warning()->visible());

    // The presses belonged to the marker, not to the screen behind it.
    EXPECT_EQ(screenPresses, 0);
    EXPECT_FALSE(graph->dragging());
}

TEST_F(DiaryFeverScreen, MarkerFollowsEachMoveSinceTheLastOne) {
    go("diary-fever", false, "new:36");
    const double start = graph->arrow()->y();
    dragMarker({-30, -25});
    EXPECT_EQ(graph->arrow()->y(), start - 55);
    EXPECT_NEAR(graph->temp(), ui::FeverGraph::temperatureAt(start - 55, scaleTop(), scaleHeight()), 1e-9);
    // Out past the top and back: the marker comes back by the last move only.
    dragMarker({-2000, 40});
    EXPECT_EQ(graph->arrow()->y(), scaleTop() + 40);
    // Moves after the release leave the marker alone.
    const double y = graph->arrow()->y();
    f.move(100, 100);
    f.move(100, 600);
    EXPECT_EQ(graph->arrow()->y(), y);
}

TEST_F(DiaryFeverScreen, OkHandsTheReadingBackToTheFormThatAsked) {
    struct Case {
        const char* value;
        std::vector<double> drag;
        const char* target;
        const char* result;
    };
    const Case cases[] = {
        {"new:36", {}, "diary-new", "temperature:36.0"},
        {"edit:38.5", {}, "diary-edit", "temperature:38.5"},
        {"new:37", {-3000}, "diary-new", "temperature:41.0"},
        {"edit:40", {3000}, "diary-edit", "temperature:35.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        go("diary-fever", false, c.value);
        if (!c.drag.empty()) dragMarker(c.drag);
        requests.seen.clear();
        f.tapNode(*screen->button());
        f.idle();
        ASSERT_EQ(requests.seen.size(), 1u);
        EXPECT_EQ(requests.seen[0].target, c.target);
        EXPECT_FALSE(requests.seen[0].history);
        EXPECT_EQ(requests.seen[0].value.value_or(""), c.result);
        EXPECT_EQ(f.current(), c.target);
    }
    // Neither way touched the history: back leads past the form.
    EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"welcome", "diary"}));
}

TEST_F(DiaryFeverScreen, ScaleAndButtonFitAboveTheTabBar) {
    go("diary-fever", false, "new:36");
    EXPECT_EQ(graph->x(), 0);
    EXPECT_EQ(graph->y(), 50);
    const auto& button = *screen->button();
    EXPECT_EQ(button.x(), 375);
    EXPECT_DOUBLE_EQ(button.y() + button.height(), graph->y() + graph->height());
    EXPECT_DOUBLE_EQ(screen->getScreenHeight(), graph->y() + graph->height());
    // The screen does not scroll: everything must be seen at once.
    EXPECT_LE(screen->getScreenHeight(), f.manager().visibleHeight());
    EXPECT_TRUE(f.manager().bottomNavigation()->visible());
}

TEST(DiaryFeverShortDisplay, ScaleShrinksToStayAboveTheTabBarAndStillWorks) {
    // A 4:3 display gives the shortest viewport, 920 units.
    AppFixture f(1536, 2048);
    f.start();
    f.idle();
    auto* screen = static_cast<DiaryFever*>(f.manager().screenByName("diary-fever").get());
    auto& graph = *screen->graph();
    f.manager().gotoScreen(ScreenEvent("diary-fever", false, "new:36"));
    f.idle();
    EXPECT_LT(graph.scaleY(), 1);
    EXPECT_LE(screen->getScreenHeight(), f.manager().visibleHeight());
    const auto& button = *screen->button();
    EXPECT_EQ(button.x(), 375);
    EXPECT_DOUBLE_EQ(button.y() + button.height(), graph.y() + graph.height());

    const auto b = graph.arrow()->boundsIn(&f.app());
    f.press(b.x + b.w / 2, b.y + b.h / 2);
    f.move(b.x + b.w / 2, b.y - 2000);
    f.release(b.x + b.w / 2, b.y - 2000);
    EXPECT_EQ(graph.temperatureField()->text(), "41,0");
    EXPECT_TRUE(graph.warning()->visible());
}

// ---- the fever curve ----

struct DiaryCurveScreen : public FeverScreens {
    DiaryCurve* screen = nullptr;
    ui::FeverCurve* curve = nullptr;
    Requests requests;

    void SetUp() override {
        FeverScreens::SetUp();
        screen = static_cast<DiaryCurve*>(f.manager().screenByName("diary-curve").get());
        curve = screen->curve().get();
        requests.watch(*screen);
        go("diary", true);
        go("diary-list", false, "fever");
    }
    std::vector<platform::Node*> items(const std::string& name) {
        std::vector<platform::Node*> out;
        for (const auto& c : curve->graph()->children())
            if (c->name() == name) out.push_back(c.get());
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        return out;
    }
    std::vector<std::string> texts(const std::string& name) {
        std::vector<std::string> out;
        for (auto* n : items(name)) out.push_back(*n->textContent());
        return out;
    }
    // The names of the items built, in the drawing's order.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& c : curve->graph()->children())
            if (c->name() != "extent") out.push_back(c->name());
        return out;
    }
    platform::Point dotCentre(const platform::Node& dot) { return {dot.x() + dot.width() / 2, dot.y() + dot.height() / 2}; }
    // The point of the curve's frame `dx` along its x axis from the window's middle, on the viewport.
    platform::Point alongWindow(double dx) {
        const auto& w = curve->window();
        return at(*curve, {w.x + w.w / 2 + dx, w.y + w.h / 2});
    }
    // Drags on the curve's drag area by `dx` along the curve's x axis.
    void dragCurve(double dx) {
        const auto a = alongWindow(0), b = alongWindow(dx);
        f.press(a.x, a.y);
        f.move((a.x + b.x) / 2, (a.y + b.y) / 2);
        f.move(b.x, b.y);
        f.release(b.x, b.y);
    }
    // Stores `count` readings in one statement: three a day from 1 January 2010
    // (morning, noon, evening), every seventh day without any, so that lines
    // join the days but not across the gaps.
    void insertReadings(int count) {
        std::string sql = "INSERT INTO diary (category, temperature, date) VALUES ";
        const QDate first(2010, 1, 1);
        static const char* times[] = {"Morgen", "Mittag", "Abend"};
        for (int i = 0; i < count; ++i) {
            const int day = i / 3 + i / 18;  // six days of readings, then one without
            char temperature[32];
            std::snprintf(temperature, sizeof temperature, "Temperatur: %.1f°C", 36 + (i * 7 % 45) / 10.0);
            sql += std::string(i ? "," : "") + "('fever', '" + temperature + "', '" +
                   first.addDays(day).toString("d.M.yyyy").toStdString() + " " + times[i % 3] + "')";
        }
        ASSERT_TRUE(App::DB->executeStatement(std::make_shared<SqlStatement>(sql), [](const SqlStatement&) {}));
        f.idle();
    }
    // The drawing seen through the window, in the graph's units.
    std::pair<double, double> view() {
        const double from = curve->window().x - curve->graph()->x();
        return {from, from + curve->window().w};
    }
    // What is built is what the layout places near the window: below a node
    // that spans the drawing, exactly the lines and other items that reach
    // into the built stretch, lines first and the latest of them first, each
    // where the layout puts it, and the stretch reaches at least half a window
    // beyond the window on either side.
    void expectBuiltAsLaidOut() {
        const auto& layout = curve->layout();
        const auto& built = curve->built();
        const auto [from, to] = view();
        const double w = curve->window().w;
        EXPECT_LE(built.from(), from - w / 2);
        EXPECT_GE(built.to(), to + w / 2);
        const auto near = layout.within(built.from(), built.to());
        const auto& children = curve->graph()->children();
        ASSERT_EQ(children.size(), 1 + near.lines.size() + near.items.size());
        EXPECT_EQ(children[0]->name(), "extent");
        const platform::Rect whole = children[0]->localBounds();
        EXPECT_DOUBLE_EQ(whole.right(), curve->drawingWidth());
        EXPECT_EQ(children[0]->alpha(), 0);  // paints nothing
        std::size_t k = 1;
        for (auto it = near.lines.rbegin(); it != near.lines.rend(); ++it, ++k) {
            SCOPED_TRACE("line " + std::to_string(*it));
            const auto& n = *children[k];
            const platform::Rect b = n.localBounds(), expected = layout.lines()[*it].box();
            EXPECT_EQ(n.name(), "line");
            EXPECT_EQ(n.x(), 0);
            EXPECT_EQ(b.x, expected.x);
            EXPECT_EQ(b.y, expected.y);
            EXPECT_EQ(b.right(), expected.right());
            EXPECT_EQ(b.bottom(), expected.bottom());
        }
        for (const std::size_t i : near.items) {
            SCOPED_TRACE("item " + std::to_string(i));
            const auto& item = layout.items()[i];
            const auto& n = *children[k++];
            EXPECT_EQ(n.name(), ui::CurveLayout::nameOf(item.kind));
            EXPECT_EQ(n.x(), item.box.x);
            EXPECT_EQ(n.y(), item.box.y);
            EXPECT_EQ(n.width(), item.box.w);
            EXPECT_EQ(n.height(), item.box.h);
            if (n.textContent()) {
                EXPECT_EQ(*n.textContent(), item.text);
            }
            EXPECT_TRUE(n.visible());
        }
    }
};

TEST_F(DiaryCurveScreen, StandsInLandscapeWithItsOriginAtTheTopRightCorner) {
    go("diary-curve", false);
    EXPECT_FALSE(f.manager().bottomNavigation()->visible());
    const auto origin = at(*curve, {0, 0});
    const auto alongX = at(*curve, {100, 0});
    const auto alongY = at(*curve, {0, 100});
    EXPECT_NEAR(origin.x, 640, 1e-9);
    EXPECT_NEAR(origin.y, 0, 1e-9);
    EXPECT_NEAR(alongX.x, 640, 1e-9);  // the curve's x axis runs down the screen
    EXPECT_NEAR(alongX.y, 100, 1e-9);
    EXPECT_NEAR(alongY.x, 540, 1e-9);  // its top faces the right edge
    EXPECT_TRUE(curve->cacheAsBitmap());
}

TEST(DiaryCurveShortDisplay, WholeWindowIsOnTheScreen) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(h);
        AppFixture f(w, h);
        f.start();
        f.idle();
        f.manager().gotoScreen(ScreenEvent("diary-curve", false));
        f.idle();
        auto& curve = *static_cast<DiaryCurve*>(f.manager().screenByName("diary-curve").get())->curve();
        const auto& win = curve.window();
        // The window's far end lies down the screen; its bottom edge towards the left.
        const auto end = f.app().globalToLocal(curve.localToGlobal({win.x + win.w, win.y + win.h}));
        EXPECT_LE(end.y, f.app().viewportHeight() + 1e-6);
        EXPECT_GE(end.x, 0);
        EXPECT_LE(curve.scaleX(), 1);
    }
}

TEST_F(DiaryCurveScreen, NoEntriesShowOnlyTheSkin) {
    // Entries of other categories are no fever readings.
    auto st = std::make_shared<SqlStatement>("INSERT INTO diary (category, temperature, date) VALUES ('pain', '', '5.3.2014 9:30')");
    ASSERT_TRUE(App::DB->executeStatement(st, [](const SqlStatement&) {}));
    f.idle();
    go("diary-curve", false);
    EXPECT_EQ(curve->graph()->numChildren(), 0);
    EXPECT_EQ(curve->graph()->x(), curve->window().x);
    dragCurve(-300);
    EXPECT_EQ(curve->graph()->x(), curve->window().x);
}

TEST_F(DiaryCurveScreen, OneReadingIsOneDayOneTimeAndOneDotWithoutLine) {
    insertFever("Temperatur: 38.25°C", "5.3.2014 9:30");
    go("diary-curve", false);
    EXPECT_EQ(texts("dayLabel"), (std::vector<std::string>{"5. März 2014"}));
    EXPECT_EQ(texts("timeLabel"), (std::vector<std::string>{"9:30"}));
    ASSERT_EQ(items("dayMark").size(), 1u);
    ASSERT_EQ(items("timeMark").size(), 1u);
    ASSERT_EQ(items("dot").size(), 1u);
    EXPECT_TRUE(items("line").empty());
    EXPECT_TRUE(items("separator").empty());

    auto* day = items("dayMark")[0];
    auto* dayLabel = items("dayLabel")[0];
    auto* mark = items("timeMark")[0];
    auto* label = items("timeLabel")[0];
    auto* dot = items("dot")[0];
    EXPECT_EQ(day->x(), 20);
    EXPECT_EQ(day->y(), 0);
    EXPECT_EQ(dayLabel->x(), day->x() + day->width() + 10);
    EXPECT_EQ(dayLabel->y(), 0);
    EXPECT_EQ(mark->x(), 20);
    EXPECT_EQ(mark->y(), 55);
    EXPECT_EQ(label->x(), mark->x() + mark->width() + 5);
    EXPECT_EQ(label->y(), 55);
    // Centred under time mark and label, at the height of 38.25 °C.
    EXPECT_DOUBLE_EQ(dotCentre(*dot).x, mark->x() + (mark->width() + 5 + label->width()) / 2);
    EXPECT_DOUBLE_EQ(dotCentre(*dot).y, 338.5);
    EXPECT_EQ(static_cast<const ui::Label*>(label)->font(), "Khaki Std One");
    EXPECT_EQ(static_cast<const ui::Label*>(label)->size(), 24);
    EXPECT_EQ(static_cast<const ui::Label*>(dayLabel)->size(), 36);

    // Too little to scroll: the drawing stays at the window's left edge.
    dragCurve(-400);
    EXPECT_EQ(curve->graph()->x(), curve->window().x);
    dragCurve(400);
    EXPECT_EQ(curve->graph()->x(), curve->window().x);
}

TEST_F(DiaryCurveScreen, AWeekOfReadingsWithAGapOfTwoDays) {
    // Stored out of order; 4 and 5 March have no readings.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"Temperatur: 38.0°C", "2.3.2014 Abend"},  {"Temperatur: 37.2°C", "1.3.2014 Morgen"},
        {"Temperatur: 38.6°C", "1.3.2014 Abend"},  {"Temperatur: 39.4°C", "1.3.2014 12:15"},
        {"Temperatur: 39.8°C", "2.3.2014 Nacht"},  {"Temperatur: 39.1°C", "2.3.2014 Morgen"},
        {"Temperatur: 38.4°C", "3.3.2014 Morgen"}, {"Temperatur:", "3.3.2014 Mittag"},
        {"Temperatur: 37.9°C", "3.3.2014 18:30"},  {"Temperatur: 37.4°C", "6.3.2014 Morgen"},
        {"Temperatur: 36.9°C", "6.3.2014 Abend"},  {"Temperatur: 36.6°C", "7.3.2014 Morgen"},
        {"Temperatur: 36.8°C", "7.3.2014 Mittag"}, {"Temperatur: 36.5°C", "7.3.2014 Nacht"},
        {"Temperatur: 37.6°C", "3.3.2014 Nacht"},
    };
    for (const auto& [t, d] : rows) insertFever(t, d);
    go("diary-curve", false);

    EXPECT_EQ(texts("dayLabel"), (std::vector<std::string>{"1. März 2014", "2. März 2014", "3. März 2014",
                                                           "6. März 2014", "7. März 2014"}));
    EXPECT_EQ(texts("timeLabel"),
              (std::vector<std::string>{"Morgen", "12:15", "Abend", "Morgen", "Abend", "Nacht", "Morgen", "Mittag",
                                        "18:30", "Nacht", "Morgen", "Abend", "Morgen", "Mittag", "Nacht"}));
    EXPECT_EQ(items("separator").size(), 4u);
    // Every pair of successive readings is joined but 3 March -> 6 March.
    EXPECT_EQ(items("line").size(), rows.size() - 2);
    // Lines lie beneath every other item.
    const auto built = names();
    for (size_t i = 0; i < built.size(); ++i) EXPECT_EQ(built[i] == "line", i < rows.size() - 2) << i;
    // A drawing longer than the window, all of it near enough to be built.
    expectBuiltAsLaidOut();

    // Dots by reading; the one stored without a reading stands at 36 °C.
    const auto dots = items("dot");
    ASSERT_EQ(dots.size(), rows.size());
    EXPECT_DOUBLE_EQ(dotCentre(*dots[7]).y, ui::FeverCurve::dotCentreY(36));
    EXPECT_DOUBLE_EQ(dotCentre(*dots[4]).y, ui::FeverCurve::dotCentreY(38.0));
    EXPECT_DOUBLE_EQ(dotCentre(*dots[5]).y, ui::FeverCurve::dotCentreY(39.8));
    for (size_t i = 1; i < dots.size(); ++i) EXPECT_GT(dots[i]->x(), dots[i - 1]->x());
    // No line leads across the gap: none spans the dots of 3 March Nacht and 6 March Morgen.
    const double gapFrom = dotCentre(*dots[9]).x, gapTo = dotCentre(*dots[10]).x;
    for (auto* line : items("line")) {
        const auto b = line->boundsIn(curve->graph().get());
        EXPECT_FALSE(b.x < gapFrom + 1 && b.right() > gapTo - 1);
    }

    // Each new day starts after a separator, 20 units right of it.
    const auto separators = items("separator");
    const auto days = items("dayMark");
    for (size_t i = 0; i < separators.size(); ++i) EXPECT_EQ(days[i + 1]->x() - separators[i]->x(), 20);

    // Long enough to scroll: both ends stop at their bounds.
    const auto& w = curve->window();
    ASSERT_GT(curve->drawingWidth() + ui::FeverCurve::END_MARGIN, w.w);
    // It opens at the newest readings, the drawing's end inside the window; then from the oldest.
    EXPECT_DOUBLE_EQ(curve->graph()->x(), w.x + w.w - curve->drawingWidth() - ui::FeverCurve::END_MARGIN);
    EXPECT_LE(curve->graph()->x() + items("dayLabel").back()->x() + items("dayLabel").back()->width(), w.x + w.w);
    dragCurve(100000);
    EXPECT_EQ(curve->graph()->x(), w.x);
    dragCurve(-250);
    EXPECT_EQ(curve->graph()->x(), w.x - 250);
    expectBuiltAsLaidOut();
    dragCurve(-100000);
    EXPECT_DOUBLE_EQ(curve->graph()->x(), w.x + w.w - curve->drawingWidth() - ui::FeverCurve::END_MARGIN);
    // The last time label now ends inside the window.
    const auto labels = items("timeLabel");
    EXPECT_LE(curve->graph()->x() + labels.back()->x() + labels.back()->width(), w.x + w.w);
    EXPECT_TRUE(labels.back()->visible());
    dragCurve(100000);
    EXPECT_EQ(curve->graph()->x(), w.x);

    // A second visit redraws from scratch.
    const int count = curve->graph()->numChildren();
    go("diary-list", false, "fever");
    go("diary-curve", false);
    EXPECT_EQ(curve->graph()->numChildren(), count);
}

TEST_F(DiaryCurveScreen, DragBelongsToTheCurveAndBackLeadsToTheFeverList) {
    for (int day = 1; day <= 9; ++day)
        for (const char* time : {"Morgen", "Mittag", "Abend"})
            insertFever("Temperatur: 37.5°C", std::to_string(day) + ".4.2014 " + time);
    go("diary-curve", false);
    dragCurve(100000);  // to the oldest readings
    int screenPresses = 0;
    screen->addEventListener(platform::pointer::DOWN, [&](platform::Event&) { ++screenPresses; });
    dragCurve(-300);
    EXPECT_EQ(screenPresses, 0);
    EXPECT_FALSE(curve->isScrolling());
    // The drawing followed the finger: the first day lies left of the window now, the second in it.
    const auto& w = curve->window();
    EXPECT_EQ(curve->graph()->x(), w.x - 300);
    const auto days = items("dayMark");
    EXPECT_LT(curve->graph()->x() + days[0]->x() + days[0]->width(), w.x);
    EXPECT_GT(curve->graph()->x() + days[1]->x(), w.x);

    requests.seen.clear();
    f.tapNode(*curve->buttonBack());
    ASSERT_EQ(requests.seen.size(), 1u);
    EXPECT_EQ(requests.seen[0].target, "diary-list");
    EXPECT_FALSE(requests.seen[0].history);
    EXPECT_EQ(requests.seen[0].value.value_or(""), "fever");
    EXPECT_EQ(f.current(), "diary-list");

    // The device's back key steps back through the history past the list, which
    // was left without registering: to the diary menu that opened the list.
    for (const int key : {platform::keys::BACK, platform::keys::ESCAPE}) {
        go("diary", false);
        go("diary-list", true, "fever");
        go("diary-curve", false);
        f.idle();
        f.key(key);
        f.idle();
        EXPECT_EQ(f.current(), "diary") << key;
    }
}

// However long the curve, it builds only what lies within about one and a
// half windows of its window, wherever the drag has taken it: the built
// stretch spans four windows of 1,018 units, where readings take over 100
// units each, so a few hundred nodes at most; 2,000 readings would be 8,000
// and more.
TEST_F(DiaryCurveScreen, ALongCurveBuildsOnlyWhatLiesNearItsWindow) {
    insertReadings(2000);
    go("diary-curve", false);
    const auto& layout = curve->layout();
    EXPECT_EQ(std::ranges::count(layout.items(), ui::CurveLayout::Kind::Dot, &ui::CurveLayout::Item::kind), 2000);
    const auto& w = curve->window();
    const auto range = ui::FeverCurve::scrollRange(w.x, w.w, curve->drawingWidth());
    const auto expectNear = [&](const char* where) {
        SCOPED_TRACE(where);
        expectBuiltAsLaidOut();
        EXPECT_LT(curve->graph()->numChildren(), 300);
    };
    EXPECT_EQ(curve->graph()->x(), range.min);  // opened at the newest readings
    expectNear("as opened");
    dragCurve(1e7);
    expectNear("at the start");
    dragCurve((range.min - range.max) / 2);
    expectNear("in the middle");
    dragCurve(-1e7);
    EXPECT_EQ(curve->graph()->x(), range.min);
    expectNear("at the end");

    // The last reading's time label ends inside the window.
    const auto labels = items("timeLabel");
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(*labels.back()->textContent(), "Mittag");  // reading 2,000 is the second of its day
    const auto last = std::ranges::find(layout.items() | std::views::reverse, ui::CurveLayout::Kind::TimeLabel,
                                        &ui::CurveLayout::Item::kind);
    EXPECT_EQ(labels.back()->x(), last->box.x);
    EXPECT_GE(curve->graph()->x() + labels.back()->x(), w.x);
    EXPECT_LE(curve->graph()->x() + labels.back()->x() + labels.back()->width(), w.x + w.w);

    dragCurve(1e7);
    EXPECT_EQ(curve->graph()->x(), w.x);
    expectNear("back at the start");
    // A new visit opens at the newest readings again, wherever the last one was left.
    dragCurve(-5000);
    go("diary-list", false, "fever");
    go("diary-curve", false);
    EXPECT_EQ(curve->graph()->x(), range.min);
    expectNear("on a new visit");
    requests.seen.clear();
    f.tapNode(*curve->buttonBack());
    EXPECT_EQ(f.current(), "diary-list");
}

// Dragged on through the curve frame by frame, the curve shows what a fresh
// picture of it shows. Where the built stretch moves on, nothing is built or
// released near the window: no tile in sight is drawn again, at most the row
// of tiles that the step brought into sight.
TEST_F(DiaryCurveScreen, DraggingOnBuildsAheadWithoutDrawingWhatIsSeenAgain) {
    insertReadings(300);
    go("diary-curve", false);
    dragCurve(1e7);  // from the oldest readings on
    constexpr int W = 1080, H = 1920;
    auto& renderer = f.host->renderer();
    renderer.renderToImage(f.stage(), W, H);
    const auto start = alongWindow(0);
    f.press(start.x, start.y);
    double stretch = curve->built().from();
    int moves = 0;
    for (int step = 1; step <= 75; ++step) {
        const auto p = alongWindow(-40.0 * step);
        f.move(p.x, p.y);
        const auto before = renderer.stats().tilesRasterized;
        const QImage frame = renderer.renderToImage(f.stage(), W, H);
        if (curve->built().from() == stretch) continue;
        SCOPED_TRACE(step);
        stretch = curve->built().from();
        ++moves;
        EXPECT_LE(renderer.stats().tilesRasterized - before, 1u);
        EXPECT_EQ(frame, platform::Renderer(platform::Renderer::Caches::Own).renderToImage(f.stage(), W, H));
        expectBuiltAsLaidOut();
    }
    const auto end = alongWindow(-40.0 * 75);
    f.release(end.x, end.y);
    EXPECT_GE(moves, 2);
}

}  // namespace
