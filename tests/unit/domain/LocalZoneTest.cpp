#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "domain/LocalZone.h"
#include "domain/dose/DoseRules.h"
#include "domain/dose/DoseTime.h"
#include "platform/services/DeviceZone.h"

// The zone behind every date text: offsets and summer time from Qt's zone
// database, from a plain function (as the browser answers them) and from the device.
namespace {

constexpr std::int64_t MIN = 60 * 1000;
constexpr std::int64_t HOUR = 60 * MIN;

std::int64_t utc(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()).toMSecsSinceEpoch();
}

// Central European rules written out: summer time from the last Sunday of March,
// 1:00 UTC, to the last Sunday of October, 1:00 UTC.
LocalZone::Offset centralEurope(std::int64_t ms) {
    const QDate day = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).date();
    const auto lastSunday = [&](int month) {
        QDate d(day.year(), month, QDate(day.year(), month, 1).daysInMonth());
        while (d.dayOfWeek() != Qt::Sunday) d = d.addDays(-1);
        return QDateTime(d, QTime(1, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    };
    const bool summer = ms >= lastSunday(3) && ms < lastSunday(10);
    return {summer ? 7200 : 3600, summer};
}

TEST(LocalZone, OffsetsSummerTimeAndWallClockAcrossTheChanges) {
    struct Case {
        const char* zone;
        std::int64_t at;
        int offset;
        bool daylight;
        const char* wall;
    };
    const Case cases[] = {
        {"Europe/Berlin", utc(2026, 3, 29, 0, 59), 3600, false, "2026-03-29 01:59"},
        {"Europe/Berlin", utc(2026, 3, 29, 1, 0), 7200, true, "2026-03-29 03:00"},
        {"Europe/Berlin", utc(2026, 10, 25, 0, 30), 7200, true, "2026-10-25 02:30"},
        {"Europe/Berlin", utc(2026, 10, 25, 1, 30), 3600, false, "2026-10-25 02:30"},
        {"Europe/Berlin", utc(2026, 12, 31, 23, 30), 3600, false, "2027-01-01 00:30"},
        {"America/New_York", utc(2026, 3, 8, 6, 59), -18000, false, "2026-03-08 01:59"},
        {"America/New_York", utc(2026, 3, 8, 7, 0), -14400, true, "2026-03-08 03:00"},
        {"Australia/Sydney", utc(2026, 1, 10, 12, 0), 39600, true, "2026-01-10 23:00"},
        {"Australia/Sydney", utc(2026, 7, 10, 12, 0), 36000, false, "2026-07-10 22:00"},
        {"Asia/Kolkata", utc(2026, 6, 1, 20, 0), 19800, false, "2026-06-02 01:30"},
        {"UTC", utc(2026, 6, 1, 20, 0), 0, false, "2026-06-01 20:00"},
    };
    for (const auto& c : cases) {
        const QTimeZone qt(c.zone);
        if (!qt.isValid()) continue;  // a system without that zone's data
        SCOPED_TRACE(std::string(c.zone) + " " + c.wall);
        const LocalZone zone(qt);
        EXPECT_TRUE(zone.valid());
        EXPECT_EQ(zone.offsetSeconds(c.at), c.offset);
        EXPECT_EQ(zone.isDaylight(c.at), c.daylight);
        EXPECT_EQ(zone.wallClock(c.at).toString("yyyy-MM-dd HH:mm").toStdString(), c.wall);
    }
    // The default zone is UTC; a zone Qt does not know is not valid and has no wall-clock instants.
    EXPECT_EQ(LocalZone().offsetSeconds(utc(2026, 7, 1, 12, 0)), 0);
    EXPECT_FALSE(LocalZone().isDaylight(utc(2026, 7, 1, 12, 0)));
    const LocalZone unknown{QTimeZone("Nowhere/Atlantis")};
    EXPECT_FALSE(unknown.valid());
    EXPECT_TRUE(dose::instantsAt(QDate(2026, 7, 1), QTime(12, 0), unknown).empty());
}

// A zone told by a function alone gives every dose text that Qt's zone gives,
// hour by hour through both changes of 2026, the repeated and the missing hour included.
TEST(LocalZone, AZoneFromOffsetsAloneGivesTheSameTexts) {
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const LocalZone rules(centralEurope);
    for (const std::int64_t change : {utc(2026, 3, 29, 1, 0), utc(2026, 10, 25, 1, 0)}) {
        for (std::int64_t now = change - 26 * HOUR; now <= change + 26 * HOUR; now += 50 * MIN) {
            SCOPED_TRACE(QDateTime::fromMSecsSinceEpoch(now, QTimeZone::utc()).toString(Qt::ISODate).toStdString());
            ASSERT_EQ(rules.offsetSeconds(now), berlin.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(now, QTimeZone::utc())));
            const auto expected = dose::timeOptions(now, berlin);
            const auto got = dose::timeOptions(now, rules);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].ms, expected[i].ms);
                EXPECT_EQ(got[i].label, expected[i].label);
            }
            for (const std::int64_t at : {now - 5 * HOUR, now - 90 * MIN, now - 30 * HOUR, now + 3 * HOUR}) {
                EXPECT_EQ(dose::givenText(at, now, rules), dose::givenText(at, now, berlin));
                EXPECT_EQ(dose::laterText(at, now, rules), dose::laterText(at, now, berlin));
                EXPECT_EQ(dose::recordDateOf(at, rules), dose::recordDateOf(at, berlin));
                EXPECT_EQ(dose::isoText(at, rules), dose::isoText(at, berlin));
            }
        }
    }
    // The repeated hour reads "(Sommerzeit)" and "(Winterzeit)" from the function's answers too.
    EXPECT_EQ(dose::laterText(utc(2026, 10, 25, 0, 30), utc(2026, 10, 24, 20, 0), rules),
              "morgen um 2:30 Uhr (Sommerzeit)");
    EXPECT_EQ(dose::laterText(utc(2026, 10, 25, 1, 30), utc(2026, 10, 24, 20, 0), rules),
              "morgen um 2:30 Uhr (Winterzeit)");
}

// The desktop's device zone is the system's, as the dose texts had it before.
TEST(LocalZone, TheDeviceZoneIsTheSystemZone) {
    const QTimeZone system = QTimeZone::systemTimeZone();
    const LocalZone device([](std::int64_t ms) {
        const platform::UtcOffset o = platform::deviceUtcOffset(ms);
        return LocalZone::Offset{o.seconds, o.daylight};
    });
    for (const std::int64_t at : {utc(2026, 1, 15, 12, 0), utc(2026, 3, 29, 1, 30), utc(2026, 7, 15, 12, 0),
                                  utc(2026, 10, 25, 1, 30)}) {
        const QDateTime u = QDateTime::fromMSecsSinceEpoch(at, QTimeZone::utc());
        EXPECT_EQ(device.offsetSeconds(at), system.offsetFromUtc(u));
        EXPECT_EQ(device.isDaylight(at), system.isDaylightTime(u));
        EXPECT_EQ(device.wallClock(at).toString("yyyy-MM-dd HH:mm"),
                  QDateTime::fromMSecsSinceEpoch(at, system).toString("yyyy-MM-dd HH:mm"));
    }
}

}  // namespace
