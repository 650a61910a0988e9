#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <set>

#include "domain/RecordDate.h"
#include "domain/dose/DoseTime.h"

// The moments a parent picks for a dose given earlier, and how moments read back, on
// absolute instants with wall clocks in Europe/Berlin across both changes of 2026
// (29 March: 2:00 -> 3:00; 25 October: 3:00 -> 2:00).
namespace {

using namespace dose;

constexpr std::int64_t MIN = 60 * 1000;
const QTimeZone BERLIN("Europe/Berlin");

std::int64_t utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toMSecsSinceEpoch();
}
// Only for wall-clock times that occur once.
std::int64_t berlin(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), BERLIN).toMSecsSinceEpoch();
}

// Every option at every `now` of a sweep: at or before now, within 24 hours, newest first
// (the 14 relative choices, then the wall clock),
// each instant and each label once, every wall-clock label the instant's own wall clock,
// and every quarter hour of the past 24 hours offered.
void checkOptionsAt(std::int64_t now, const QTimeZone& zone) {
    SCOPED_TRACE(QDateTime::fromMSecsSinceEpoch(now, zone).toString(Qt::ISODateWithMs).toStdString() + " " +
                 zone.id().toStdString());
    const auto options = timeOptions(now, zone);
    ASSERT_GE(options.size(), 14u);
    EXPECT_EQ(options[0].label, "jetzt");
    EXPECT_EQ(options[0].ms, now);
    std::set<std::int64_t> instants;
    std::set<std::string> labels;
    static const QRegularExpression wall("^(heute|gestern|am \\d+\\.\\d+\\.) (\\d+):(\\d\\d) Uhr( \\((Sommerzeit|Winterzeit)\\))?$");
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& o = options[i];
        SCOPED_TRACE(o.label);
        EXPECT_LE(o.ms, now);
        EXPECT_GT(o.ms, now - 24 * 60 * MIN);
        // Newest first within the relative choices and within the wall clock.
        if (i > 0 && i != 14) {
            EXPECT_LT(o.ms, options[i - 1].ms);
        }
        EXPECT_TRUE(instants.insert(o.ms).second);
        EXPECT_TRUE(labels.insert(o.label).second);
        const auto m = wall.match(QString::fromStdString(o.label));
        if (i < 14) {
            EXPECT_FALSE(m.hasMatch());
            continue;
        }
        ASSERT_TRUE(m.hasMatch());
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(o.ms, zone);
        EXPECT_EQ(at.time(), QTime(m.captured(2).toInt(), m.captured(3).toInt()));
        const auto back = at.date().daysTo(QDateTime::fromMSecsSinceEpoch(now, zone).date());
        EXPECT_EQ(m.captured(1), back == 0 ? "heute" : back == 1 ? "gestern" : at.toString("'am 'd.M."));
        EXPECT_EQ(m.captured(4).isEmpty(), instantsAt(at.date(), at.time(), zone).size() == 1);
        if (!m.captured(5).isEmpty()) {
            EXPECT_EQ(m.captured(5) == "Sommerzeit", zone.isDaylightTime(at));
        }
    }
    // Offsets of these zones are whole quarter hours: the wall clock's quarter hours are the
    // instants on a quarter hour of UTC.
    const std::int64_t quarter = 15 * MIN;
    for (std::int64_t t = now / quarter * quarter; t > now - 24 * 60 * MIN; t -= quarter)
        EXPECT_TRUE(instants.count(t)) << QDateTime::fromMSecsSinceEpoch(t, zone).toString().toStdString();
}

TEST(DoseTime, AnOptionIsNeverInTheFutureAcrossBothChangesAndEveryQuarterHourIsOffered) {
    std::vector<QTimeZone> zones{BERLIN, QTimeZone::utc()};
    // A change by half an hour, and an offset of 5:45.
    for (const char* id : {"Australia/Lord_Howe", "Asia/Kathmandu"})
        if (QTimeZone z(id); z.isValid()) zones.push_back(z);
    const std::pair<std::int64_t, std::int64_t> spans[] = {
        {utc(2026, 3, 28, 0, 0), utc(2026, 3, 31, 0, 0)},   // spring, Berlin
        {utc(2026, 10, 24, 0, 0), utc(2026, 10, 27, 0, 0)},  // autumn, Berlin
        {utc(2026, 4, 4, 12, 0), utc(2026, 4, 6, 0, 0)},     // autumn, Lord Howe (2:00 -> 1:30)
        {utc(2026, 10, 3, 12, 0), utc(2026, 10, 5, 0, 0)},   // spring, Lord Howe (2:00 -> 2:30)
    };
    for (const auto& zone : zones)
        for (const auto& [from, to] : spans)
            // Steps of 37 minutes and 13 seconds: every minute of the hour in turn, never on a quarter.
            for (std::int64_t now = from; now < to; now += 37 * MIN + 13000) checkOptionsAt(now, zone);
    // Exactly on a quarter hour and exactly at the change.
    for (std::int64_t now : {utc(2026, 10, 25, 1, 0), utc(2026, 3, 29, 1, 0), utc(2026, 10, 25, 0, 45),
                             utc(2026, 10, 25, 1, 45), utc(2026, 3, 29, 0, 59, 59)})
        checkOptionsAt(now, BERLIN);
}

TEST(DoseTime, TheRelativeChoicesAndADoseEnteredAfterTheFact) {
    // Given at 3:00, entered at 8:05 (it used to land at 22:00 as "Nacht").
    const std::int64_t now = berlin(2026, 11, 10, 8, 5, 20);
    const auto options = timeOptions(now, BERLIN);
    const std::vector<std::pair<std::string, std::int64_t>> relative = {
        {"jetzt", 0},           {"vor 5 Minuten", 5},   {"vor 10 Minuten", 10}, {"vor 15 Minuten", 15},
        {"vor 20 Minuten", 20}, {"vor 30 Minuten", 30}, {"vor 45 Minuten", 45}, {"vor 1 Stunde", 60},
        {"vor 1,5 Stunden", 90}, {"vor 2 Stunden", 120}, {"vor 3 Stunden", 180}, {"vor 4 Stunden", 240},
        {"vor 5 Stunden", 300}, {"vor 6 Stunden", 360},
    };
    ASSERT_GT(options.size(), relative.size());
    for (std::size_t i = 0; i < relative.size(); ++i) {
        EXPECT_EQ(options[i].label, relative[i].first);
        EXPECT_EQ(options[i].ms, now - relative[i].second * MIN);
    }
    EXPECT_EQ(options[relative.size()].label, "heute 8:00 Uhr");
    EXPECT_EQ(options.size(), relative.size() + 96);
    EXPECT_EQ(options.back().label, "gestern 8:15 Uhr");
    const auto three = std::find_if(options.begin(), options.end(), [](auto& o) { return o.label == "heute 3:00 Uhr"; });
    ASSERT_NE(three, options.end());
    EXPECT_EQ(three->ms, berlin(2026, 11, 10, 3, 0));
    EXPECT_EQ(givenText(three->ms, now, BERLIN), "heute um 3:00 Uhr, vor 5 Stunden 5 Minuten");

    // On the minute a quarter hour a relative choice already names is not listed again.
    const std::int64_t sharp = berlin(2026, 11, 10, 8, 0);
    const auto atSharp = timeOptions(sharp, BERLIN);
    EXPECT_EQ(atSharp[12].ms, berlin(2026, 11, 10, 3, 0));  // "vor 5 Stunden"
    EXPECT_EQ(givenText(atSharp[12].ms, sharp, BERLIN), "heute um 3:00 Uhr, vor 5 Stunden");
    EXPECT_EQ(std::count_if(atSharp.begin(), atSharp.end(), [](auto& o) { return o.label == "heute 3:00 Uhr"; }), 0);
    EXPECT_EQ(atSharp[relative.size()].label, "heute 6:45 Uhr");
}

TEST(DoseTime, TheRepeatedAutumnHourIsAskedAndShownApart) {
    // 2:40:30 in winter time, 40 minutes after the clocks went back.
    const std::int64_t now = utc(2026, 10, 25, 1, 40, 30);
    const std::int64_t summer = utc(2026, 10, 25, 0, 30), winter = utc(2026, 10, 25, 1, 30);
    const auto options = timeOptions(now, BERLIN);
    auto find = [&](const std::string& label) {
        const auto it = std::find_if(options.begin(), options.end(), [&](auto& o) { return o.label == label; });
        return it == options.end() ? std::optional<std::int64_t>() : it->ms;
    };
    EXPECT_EQ(find("heute 2:30 Uhr (Sommerzeit)"), summer);
    EXPECT_EQ(find("heute 2:30 Uhr (Winterzeit)"), winter);
    EXPECT_EQ(find("heute 2:45 Uhr (Sommerzeit)"), utc(2026, 10, 25, 0, 45));
    EXPECT_EQ(find("heute 2:45 Uhr (Winterzeit)"), std::nullopt);  // not yet
    EXPECT_EQ(find("heute 1:45 Uhr"), utc(2026, 10, 24, 23, 45));
    EXPECT_EQ(find("heute 2:30 Uhr"), std::nullopt);
    // Newest first: the winter-time quarter hours, then the summer-time ones.
    std::vector<std::string> wall;
    for (const auto& o : options)
        if (o.label.rfind("heute ", 0) == 0) wall.push_back(o.label);
    ASSERT_GE(wall.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(wall.begin(), wall.begin() + 7),
              (std::vector<std::string>{"heute 2:30 Uhr (Winterzeit)", "heute 2:15 Uhr (Winterzeit)",
                                        "heute 2:00 Uhr (Winterzeit)", "heute 2:45 Uhr (Sommerzeit)",
                                        "heute 2:30 Uhr (Sommerzeit)", "heute 2:15 Uhr (Sommerzeit)",
                                        "heute 2:00 Uhr (Sommerzeit)"}));

    EXPECT_EQ(givenText(summer, now, BERLIN), "heute um 2:30 Uhr (Sommerzeit), vor 1 Stunde 10 Minuten");
    EXPECT_EQ(givenText(winter, now, BERLIN), "heute um 2:30 Uhr (Winterzeit), vor 10 Minuten");
    EXPECT_EQ(laterText(utc(2026, 10, 25, 1, 10), utc(2026, 10, 24, 20, 0), BERLIN), "morgen um 2:10 Uhr (Winterzeit)");
    EXPECT_EQ(laterText(utc(2026, 10, 25, 1, 10), now - 20 * MIN, BERLIN), "2:10 Uhr (Winterzeit)");
    // The diary's record date text is the wall clock; the instant is stored with its offset.
    EXPECT_EQ(recordDateOf(summer, BERLIN), "25.10.2026 2:30");
    EXPECT_EQ(recordDateOf(winter, BERLIN), "25.10.2026 2:30");

    // A typed clock time: both instants when it is repeated (newest first), none in the gap
    // or in the future.
    const auto typed = optionsAt(QDate(2026, 10, 25), QTime(2, 30), now, BERLIN);
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0].ms, winter);
    EXPECT_EQ(typed[0].label, "heute 2:30 Uhr (Winterzeit)");
    EXPECT_EQ(typed[1].ms, summer);
    EXPECT_EQ(optionsAt(QDate(2026, 10, 25), QTime(2, 50), now, BERLIN).size(), 1u);
    EXPECT_TRUE(optionsAt(QDate(2026, 10, 25), QTime(3, 0), now, BERLIN).empty());
    EXPECT_TRUE(optionsAt(QDate(2026, 3, 29), QTime(2, 30), now, BERLIN).empty());
    ASSERT_EQ(optionsAt(QDate(2026, 10, 24), QTime(23, 10), now, BERLIN).size(), 1u);
    EXPECT_EQ(optionsAt(QDate(2026, 10, 24), QTime(23, 10), now, BERLIN)[0].label, "gestern 23:10 Uhr");
}

TEST(DoseTime, WallClockTimesAndTheirInstants) {
    const struct {
        QDate date;
        QTime time;
        std::vector<std::int64_t> instants;
    } cases[] = {
        {QDate(2026, 10, 25), QTime(2, 0), {utc(2026, 10, 25, 0, 0), utc(2026, 10, 25, 1, 0)}},
        {QDate(2026, 10, 25), QTime(2, 59), {utc(2026, 10, 25, 0, 59), utc(2026, 10, 25, 1, 59)}},
        {QDate(2026, 10, 25), QTime(1, 59), {utc(2026, 10, 24, 23, 59)}},
        {QDate(2026, 10, 25), QTime(3, 0), {utc(2026, 10, 25, 2, 0)}},
        {QDate(2026, 3, 29), QTime(1, 59), {utc(2026, 3, 29, 0, 59)}},
        {QDate(2026, 3, 29), QTime(2, 0), {}},
        {QDate(2026, 3, 29), QTime(2, 45), {}},
        {QDate(2026, 3, 29), QTime(3, 0), {utc(2026, 3, 29, 1, 0)}},
        {QDate(2026, 7, 1), QTime(12, 0), {utc(2026, 7, 1, 10, 0)}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.date.toString().toStdString() + " " + k.time.toString().toStdString());
        EXPECT_EQ(instantsAt(k.date, k.time, BERLIN), k.instants);
    }
}

TEST(DoseTime, TheSpringGapIsNotOfferedAndSpansCountRealTime) {
    const std::int64_t now = berlin(2026, 3, 29, 8, 5);
    const auto options = timeOptions(now, BERLIN);
    std::vector<std::string> labels;
    for (const auto& o : options) labels.push_back(o.label);
    const auto three = std::find(labels.begin(), labels.end(), "heute 3:00 Uhr");
    ASSERT_NE(three, labels.end());
    ASSERT_NE(three + 1, labels.end());
    EXPECT_EQ(*(three + 1), "heute 1:45 Uhr");
    // 0:45 to 6:05 UTC: five hours twenty by the clock of the world, six hours twenty on the wall.
    EXPECT_EQ(givenText(berlin(2026, 3, 29, 1, 45), now, BERLIN), "heute um 1:45 Uhr, vor 5 Stunden 20 Minuten");
    // The spring day has 23 hours: 24 hours before 0:30 is the day before yesterday.
    const std::int64_t early = berlin(2026, 3, 30, 0, 30);
    const auto spring = timeOptions(early, BERLIN);
    EXPECT_EQ(spring.back().label, "am 28.3. 23:45 Uhr");
    EXPECT_EQ(spring.back().ms, berlin(2026, 3, 28, 23, 45));
}

TEST(DoseTime, TextsOfMomentsAndSpans) {
    const struct {
        std::int64_t ms;
        const char* text;
    } spans[] = {
        {0, "weniger als 1 Minute"},       {59999, "weniger als 1 Minute"},
        {MIN, "1 Minute"},                 {45 * MIN, "45 Minuten"},
        {60 * MIN, "1 Stunde"},            {65 * MIN, "1 Stunde 5 Minuten"},
        {121 * MIN, "2 Stunden 1 Minute"}, {380 * MIN + 59999, "6 Stunden 20 Minuten"},
        {-45 * MIN, "45 Minuten"},
    };
    for (const auto& k : spans) EXPECT_EQ(spanText(k.ms), k.text) << k.ms;

    const struct {
        std::int64_t at, now;
        const char* given;
        const char* later;  // the same pair read as a moment to come from `now`... or "" to skip
    } moments[] = {
        {berlin(2026, 12, 24, 3, 0), berlin(2026, 12, 24, 8, 0), "heute um 3:00 Uhr, vor 5 Stunden", ""},
        {berlin(2026, 12, 23, 23, 10), berlin(2026, 12, 24, 8, 15), "gestern um 23:10 Uhr, vor 9 Stunden 5 Minuten", ""},
        {berlin(2026, 12, 24, 8, 0), berlin(2026, 12, 24, 8, 0, 59), "heute um 8:00 Uhr, gerade eben", ""},
        {berlin(2026, 12, 24, 9, 0), berlin(2026, 12, 26, 8, 0), "am 24.12. um 9:00 Uhr, vor 2 Tagen", ""},
        {berlin(2026, 12, 1, 9, 5), berlin(2026, 12, 8, 8, 0), "am 1.12. um 9:05 Uhr, vor 7 Tagen", ""},
        // Old rows may hold doses later than now.
        {berlin(2026, 12, 24, 10, 0), berlin(2026, 12, 24, 8, 0), "heute um 10:00 Uhr, in 2 Stunden", "10:00 Uhr"},
        {berlin(2026, 12, 25, 3, 10), berlin(2026, 12, 24, 20, 0), "morgen um 3:10 Uhr, in 7 Stunden 10 Minuten",
         "morgen um 3:10 Uhr"},
        {berlin(2026, 12, 25, 0, 1), berlin(2026, 12, 24, 23, 59), "morgen um 0:01 Uhr, in 2 Minuten", "morgen um 0:01 Uhr"},
        {berlin(2026, 12, 26, 3, 10), berlin(2026, 12, 24, 20, 0), "am 26.12. um 3:10 Uhr, in 2 Tagen",
         "am 26.12. um 3:10 Uhr"},
        {berlin(2026, 12, 24, 23, 10), berlin(2026, 12, 24, 20, 0), "heute um 23:10 Uhr, in 3 Stunden 10 Minuten",
         "23:10 Uhr"},
    };
    for (const auto& k : moments) {
        EXPECT_EQ(givenText(k.at, k.now, BERLIN), k.given);
        if (*k.later) {
            EXPECT_EQ(laterText(k.at, k.now, BERLIN), k.later);
        }
    }
    // The zone decides the wall clock and the day.
    EXPECT_EQ(givenText(berlin(2026, 12, 24, 0, 30), berlin(2026, 12, 24, 8, 0), QTimeZone::utc()),
              "gestern um 23:30 Uhr, vor 7 Stunden 30 Minuten");

    EXPECT_EQ(recordDateOf(berlin(2026, 12, 24, 3, 0), BERLIN), "24.12.2026 3:00");
    EXPECT_EQ(recordDateOf(berlin(2026, 3, 5, 9, 7), BERLIN), "5.3.2026 9:07");
    EXPECT_EQ(recordDateOf(berlin(2026, 3, 5, 0, 30), QTimeZone::utc()), "4.3.2026 23:30");
    const auto parts = RecordDate::parse(recordDateOf(berlin(2026, 12, 24, 22, 45), BERLIN));
    ASSERT_TRUE(parts);
    EXPECT_TRUE(parts->clock);
    EXPECT_EQ(parts->hour, 22);
    EXPECT_EQ(parts->minute, 45);
}

}  // namespace
