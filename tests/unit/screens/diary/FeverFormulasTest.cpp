#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "domain/RecordDate.h"
#include "domain/diary/Temperature.h"
#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "screens/diary/DiaryCurve.h"
#include "screens/diary/DiaryFever.h"
#include "ui/CurveLayout.h"
#include "ui/FeverCurve.h"
#include "ui/FeverGraph.h"

// ---- the fever reading scale ----

TEST(FeverGraphFormulas, MarkerPlacementIsLinearFromTheTopEdgeAt41ToTheBottomEdgeAt35_5) {
    struct Case {
        double t, top, height, y;
    };
    const Case cases[] = {
        {36, 50, 550, 550},     {38.5, 50, 550, 300},   {41, 50, 550, 50},     {35.5, 50, 550, 600},
        {36, 60, 605, 610},     {38.5, 60, 605, 335},   {41, 60, 605, 60},     {35.5, 60, 605, 665},
        {37.23, 60, 605, 475},  // 474.7, rounded to whole units
        {38.25, 0, 471, 236},   // 235.5 rounds up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(ui::FeverGraph::markerY(c.t, c.top, c.height), c.y);
    }
}

TEST(FeverGraphFormulas, ReadingFromTheMarkerInvertsThePlacement) {
    struct Case {
        double y, t;
    };
    const Case cases[] = {{60, 41}, {665, 35.5}, {362.5, 38.25}, {335, 38.5}, {610, 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_NEAR(ui::FeverGraph::temperatureAt(c.y, 60, 605), c.t, 1e-9);
    }
    // Every marker position on the scale reads back to the place it came from.
    for (double y = 60; y <= 665; ++y)
        EXPECT_EQ(ui::FeverGraph::markerY(ui::FeverGraph::temperatureAt(y, 60, 605), 60, 605), y) << y;
}

TEST(FeverGraphFormulas, MarkerIsHeldOnTheScale) {
    struct Case {
        double y, held;
    };
    const Case cases[] = {{-400, 60}, {59.9, 60}, {60, 60}, {300, 300}, {665, 665}, {665.1, 665}, {2000, 665}};
    for (const auto& c : cases) EXPECT_EQ(ui::FeverGraph::clampToScale(c.y, 60, 605), c.held) << c.y;
}

TEST(FeverGraphFormulas, ReadingShowsOneDecimalAndWarnsFrom39_0) {
    struct Case {
        double t;
        const char* text;
        bool warning;
    };
    const Case cases[] = {
        {38.96, "39,0", true}, {38.94, "38,9", false}, {39.0, "39,0", true},  {38.99, "39,0", true},
        {36, "36,0", false},   {35.5, "35,5", false},  {41, "41,0", true},    {37.04, "37,0", false},
        {40.55, "40,6", true}, {38.5, "38,5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(ui::FeverGraph::text(c.t), c.text);
        EXPECT_EQ(ui::FeverGraph::warns(c.t), c.warning);
        // The text shown and the warning always agree.
        std::string asNumber = c.text;
        asNumber[asNumber.find(',')] = '.';
        EXPECT_EQ(ui::FeverGraph::warns(c.t), std::stod(asNumber) >= 39.0);
    }
}

// ---- the hand-over of the fever reading screen ----

TEST(DiaryFeverValues, HandOverValuesGiveTargetAndReading) {
    struct Case {
        const char* value;
        const char* target;  // null: unchanged
        bool hasReading;
        double reading;
    };
    const Case cases[] = {
        {"new:36", "diary-new", true, 36},
        {"edit:38.5", "diary-edit", true, 38.5},
        {"new:38.5:more", "diary-new", true, 38.5},
        {"edit:37.25", "diary-edit", true, 37.25},
        {"new:", "diary-new", false, 0},
        {"edit:warm", "diary-edit", false, 0},
        {"fever", nullptr, false, 0},
        {"39", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto r = DiaryFever::parseValue(c.value);
        EXPECT_EQ(r.target.has_value(), c.target != nullptr);
        EXPECT_EQ(r.target.value_or(""), c.target ? c.target : "");
        ASSERT_EQ(r.reading.has_value(), c.hasReading);
        EXPECT_DOUBLE_EQ(r.reading.value_or(0), c.reading);
    }
}

TEST(DiaryFeverValues, ResultHasExactlyOneDecimalWithAPointInAnyLocale) {
    // A German number locale must not turn the point into a comma.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(DiaryFever::resultValue(36), "temperature:36.0");
    EXPECT_EQ(DiaryFever::resultValue(38.5), "temperature:38.5");
    EXPECT_EQ(DiaryFever::resultValue(38.96), "temperature:39.0");
    EXPECT_EQ(DiaryFever::resultValue(41), "temperature:41.0");
    EXPECT_EQ(DiaryFever::parseValue("edit:38.5").reading.value_or(0), 38.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// ---- the fever curve ----

TEST(FeverCurveFormulas, ReadingOfATemperatureText) {
    struct Case {
        const char* text;
        double reading;
    };
    const Case cases[] = {
        {"Temperatur: 38.5°C", 38.5}, {"Temperatur: 39.0°C", 39}, {"Temperatur: 41.0°C", 41},
        {"Temperatur: 35.5°C", 35.5}, {"", 36},                   {"Temperatur:", 36},
        {"Temperatur: ", 36},         {"Temperatur: °C", 36},     {"Temperatur: hoch", 36},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(temperature::readingOfRowText(c.text), c.reading) << c.text;
}

TEST(FeverCurveFormulas, DotCentreFollowsTheScale) {
    struct Case {
        double reading, y;
    };
    const Case cases[] = {{38.25, 338.5}, {41, 103}, {35.5, 574}, {39, 103 + 471.0 * 2 / 5.5}, {42.1, 8.8}};
    for (const auto& c : cases) EXPECT_NEAR(ui::FeverCurve::dotCentreY(c.reading), c.y, 1e-9) << c.reading;
}

TEST(FeverCurveFormulas, DayAndTimeTextsOfARecordDate) {
    struct Case {
        const char* date;
        const char* day;
        const char* time;
    };
    const Case cases[] = {
        {"5.3.2014 9:30", "5. März 2014", "9:30"},
        {"31.12.2013 Nacht", "31. Dezember 2013", "Nacht"},
        {"1.1.2014 Morgen", "1. Januar 2014", "Morgen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordDate(c.date).heading(), c.day);
        EXPECT_EQ(RecordDate(c.date).timeText(), c.time);
    }
}

TEST(FeverCurveFormulas, DotsAreJoinedOnTheSameOrTheNextCalendarDay) {
    struct Case {
        const char* previous;
        const char* current;
        bool joined;
    };
    const Case cases[] = {
        {"31.1.2014 20:00", "1.2.2014 Morgen", true},
        {"5.3.2014 Morgen", "5.3.2014 Abend", true},
        {"5.3.2014 Nacht", "6.3.2014 8:00", true},
        {"5.3.2014 9:00", "7.3.2014 9:00", false},
        {"5.3.2014 9:00", "5.4.2014 9:00", false},
        {"31.12.2013 Abend", "1.1.2014 Mittag", true},
        {"28.2.2014 12:00", "1.3.2014 12:00", true},
        {"28.2.2016 12:00", "1.3.2016 12:00", false},  // 29 February lies between
        {"5.3.2014 9:00", "5.3.2015 9:00", false},
        {"6.3.2014 9:00", "5.3.2014 9:00", false},
        {"", "5.3.2014 9:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::FeverCurve::joined(RecordDate(c.previous), RecordDate(c.current)), c.joined)
            << c.previous << " -> " << c.current;
}

TEST(FeverCurveFormulas, ReadingsOfADayStandInTimeOrderWithTheDaytimeWords) {
    auto entry = [](const char* date, const char* t) {
        return DiaryCurve::Entry{{"date", date}, {"temperature", t}};
    };
    std::vector<DiaryCurve::Entry> entries = {
        entry("5.3.2014 Nacht", "a"),  entry("6.3.2014 Morgen", "b"), entry("5.3.2014 Mittag", "c"),
        entry("5.3.2014 9:30", "d"),   entry("5.3.2014 Abend", "e"),  entry("5.3.2014 Morgen", "f"),
        entry("4.3.2014 23:59", "g"),  entry("5.3.2014 Mittag", "h"),
    };
    DiaryCurve::orderDate(entries);
    std::string order;
    for (const auto& e : entries) order += e.at("temperature");
    // Same moment: the order as loaded.
    EXPECT_EQ(order, "gfdcheab");
}

TEST(FeverCurveFormulas, ScrollBoundsKeepTheDrawingInTheWindow) {
    struct Case {
        double drawing, min;
    };
    // Window from x 112, 1018 wide: the right end may come up to 50 units inside its right edge.
    const Case cases[] = {
        {0, 112},      // nothing drawn
        {400, 112},    // too small to move
        {968, 112},    // width + 50 equals the window: still not moving
        {969, 111},
        {3000, -1920},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        const auto r = ui::FeverCurve::scrollRange(112, 1018, c.drawing);
        EXPECT_EQ(r.max, 112);
        EXPECT_EQ(r.min, c.min);
        EXPECT_EQ(ui::FeverCurve::clampScroll(500, 112, 1018, c.drawing), 112);
        EXPECT_EQ(ui::FeverCurve::clampScroll(-10000, 112, 1018, c.drawing), c.min);
    }
    EXPECT_EQ(ui::FeverCurve::clampScroll(-700, 112, 1018, 3000), -700);
}

// ---- the curve's layout ----

namespace {

using Kind = ui::CurveLayout::Kind;

// Pictures and texts of made-up sizes: a label is 10 (day) or 8 (time) units a character, plus 4.
ui::CurveLayout::Measures testMeasures() {
    return {{2, 600}, {30, 40}, {20, 20}, {10, 10},
            [](const std::string& t) { return platform::Size{10.0 * t.size() + 4, 44}; },
            [](const std::string& t) { return platform::Size{8.0 * t.size() + 4, 30}; }};
}

// Two readings of 1 May, joined, and one of 3 May, not joined.
const std::vector<ui::CurveLayout::Reading> threeReadings = {
    {"1. Mai", "Morgen", 300, false}, {"1. Mai", "Abend", 200, true}, {"3. Mai", "9:30", 250, false}};

}  // namespace

TEST(CurveLayout, PlacesEveryItemFromTheReadingsAlone) {
    struct Item {
        Kind kind;
        double x, y, w, h;
        std::string text;
    };
    struct Case {
        const char* what;
        std::vector<ui::CurveLayout::Reading> readings;
        std::vector<Item> items;
        std::vector<std::pair<platform::Point, platform::Point>> lines;
        double width;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {}, 0},
        {"the time labels set where the next day starts",
         threeReadings,
         {{Kind::DayMark, 20, 0, 30, 40, ""},
          {Kind::DayLabel, 60, 0, 64, 44, "1. Mai"},
          {Kind::TimeMark, 20, 55, 20, 20, ""},
          {Kind::TimeLabel, 45, 55, 52, 30, "Morgen"},
          {Kind::Dot, 53.5, 295, 10, 10, ""},  // centred under mark and label: 20 + (20 + 5 + 52 - 10) / 2
          {Kind::TimeMark, 117, 55, 20, 20, ""},
          {Kind::TimeLabel, 142, 55, 44, 30, "Abend"},
          {Kind::Dot, 146.5, 195, 10, 10, ""},
          {Kind::Separator, 206, 0, 2, 600, ""},  // 20 after the last time label, 20 before the day
          {Kind::DayMark, 226, 0, 30, 40, ""},
          {Kind::DayLabel, 266, 0, 64, 44, "3. Mai"},
          {Kind::TimeMark, 226, 55, 20, 20, ""},
          {Kind::TimeLabel, 251, 55, 36, 30, "9:30"},
          {Kind::Dot, 251.5, 245, 10, 10, ""}},
         {{{58.5, 300}, {151.5, 200}}},
         330},
        {"a day label longer than its readings sets where the next day starts",
         {{"10. Dezember 2026", "9:30", 300, false}, {"11. Dezember 2026", "Nacht", 310, true}},
         {{Kind::DayMark, 20, 0, 30, 40, ""},
          {Kind::DayLabel, 60, 0, 174, 44, "10. Dezember 2026"},
          {Kind::TimeMark, 20, 55, 20, 20, ""},
          {Kind::TimeLabel, 45, 55, 36, 30, "9:30"},
          {Kind::Dot, 45.5, 295, 10, 10, ""},
          {Kind::Separator, 244, 0, 2, 600, ""},  // 10 after the day label, 20 before the next day
          {Kind::DayMark, 264, 0, 30, 40, ""},
          {Kind::DayLabel, 304, 0, 174, 44, "11. Dezember 2026"},
          {Kind::TimeMark, 264, 55, 20, 20, ""},
          {Kind::TimeLabel, 289, 55, 44, 30, "Nacht"},
          {Kind::Dot, 293.5, 305, 10, 10, ""}},
         {{{50.5, 300}, {298.5, 310}}},
         478},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::CurveLayout layout;
        layout.layout(c.readings, testMeasures());
        ASSERT_EQ(layout.items().size(), c.items.size());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const auto& got = layout.items()[i];
            const auto& want = c.items[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(got.kind, want.kind);
            EXPECT_EQ(got.box.x, want.x);
            EXPECT_EQ(got.box.y, want.y);
            EXPECT_EQ(got.box.w, want.w);
            EXPECT_EQ(got.box.h, want.h);
            EXPECT_EQ(got.text, want.text);
        }
        ASSERT_EQ(layout.lines().size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(layout.lines()[i].from.x, c.lines[i].first.x);
            EXPECT_EQ(layout.lines()[i].from.y, c.lines[i].first.y);
            EXPECT_EQ(layout.lines()[i].to.x, c.lines[i].second.x);
            EXPECT_EQ(layout.lines()[i].to.y, c.lines[i].second.y);
        }
        EXPECT_EQ(layout.drawingWidth(), c.width);
    }
}

// A line's bounds are its stroke's, 3 units wide, whichever way it runs.
TEST(CurveLayout, ALineIsBoundedByItsStroke) {
    for (const auto& [from, to] : {std::pair<platform::Point, platform::Point>{{58.5, 300}, {151.5, 200}},
                                   {{58.5, 200}, {151.5, 300}}, {{10, 100}, {20, 100}}}) {
        const platform::Rect b = ui::CurveLayout::Line{from, to}.box();
        EXPECT_EQ(b.x, from.x - 1.5);
        EXPECT_EQ(b.right(), to.x + 1.5);
        EXPECT_EQ(b.y, std::min(from.y, to.y) - 1.5);
        EXPECT_EQ(b.bottom(), std::max(from.y, to.y) + 1.5);
    }
}

// The items that reach into a stretch of x, touching edges included: a day
// label reaches over the readings of its day, which may lie outside the stretch.
TEST(CurveLayout, WithinFindsTheItemsThatReachIntoAStretch) {
    // Items 0 to 13 as placed above; the one line runs from 57 to 153.
    ui::CurveLayout layout;
    layout.layout(threeReadings, testMeasures());
    struct Case {
        double from, to;
        std::vector<std::size_t> items, lines;
    };
    const Case cases[] = {
        {-100, 19.9, {}, {}},
        {0, 20, {0, 2}, {}},            // the first day and time marks start at 20
        {100, 110, {1}, {0}},           // only the day label, over the first time label's end
        {125, 140, {5}, {0}},           // the day label ends at 124, the second time label starts at 142
        {153, 153, {6, 7}, {0}},        // the line ends at 153
        {187, 205, {}, {}},             // between the second time label and the separator
        {208, 226, {8, 9, 11}, {}},     // the separator's end and the second day's marks' start
        {-1e9, 1e9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {0}},
        {331, 400, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const auto near = layout.within(c.from, c.to);
        EXPECT_EQ(near.items, c.items);
        EXPECT_EQ(near.lines, c.lines);
    }
    EXPECT_TRUE(ui::CurveLayout().within(-1e9, 1e9).items.empty());
}

// ---- the skins ----

TEST(FeverSkins, BasePictureAndNamedPartsAreAllThere) {
    platform::Assets assets;
    struct Case {
        const char* skin;
        std::vector<const char*> parts;
    };
    const Case cases[] = {
        {"FeverGraph", {"graph", "arrow", "warning", "temperature"}},
        {"FeverCurve", {"bg", "msk", "graph", "hit", "buttonBack"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        auto skin = assets.skin(c.skin);
        // The base picture is what is left when the named parts are cut out;
        // a broken cut leaves an empty picture.
        auto base = std::dynamic_pointer_cast<platform::BitmapNode>(skin->childAt(0));
        ASSERT_TRUE(base);
        EXPECT_EQ(base->bitmap()->width(), assets.width(c.skin));
        EXPECT_EQ(base->bitmap()->height(), assets.height(c.skin));
        for (const char* part : c.parts) {
            auto node = skin->childByName(part);
            ASSERT_TRUE(node) << part;
            EXPECT_GT(node->width(), 0) << part;
        }
    }
    // The curve's readings are drawn from the top of its frame.
    EXPECT_EQ(assets.skin("FeverCurve")->childByName("graph")->y(), 0);
}
