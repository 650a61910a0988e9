#pragma once
#include <QDate>
#include <QTime>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/LocalZone.h"

// The moments a parent picks for "gegeben um" and how moments are shown back.
// Instants are milliseconds since 1970 UTC; wall-clock texts are in the zone
// given, so the repeated autumn hour and the spring gap come out right.
// Clock times read "3:10 Uhr" (no leading zero).
namespace dose {

// One moment the parent can pick for "gegeben um": the instant and its label.
struct TimeOption {
    std::int64_t ms = 0;
    std::string label;  // "jetzt", "vor 15 Minuten", "vor 2 Stunden", "heute 6:30 Uhr", "gestern 23:45 Uhr";
                        // in the repeated autumn hour the two 2:30 get " (Sommerzeit)" / " (Winterzeit)"
};

// The choices of the time sheet at `nowMs`, newest first: "jetzt", then "vor 5/10/15/20/30/45
// Minuten", "vor 1/1,5/2/3/4/5/6 Stunden", then every quarter hour of the wall clock of the past
// 24 hours whose instant is not already listed ("heute 6:30 Uhr", ... "gestern 8:00 Uhr"), each at
// or before `nowMs`. A wall-clock time that occurs twice (autumn) is listed twice, labelled by its
// offset; a time that does not exist (spring) is not listed.
std::vector<TimeOption> timeOptions(std::int64_t nowMs, const LocalZone& zone);

// The instants a wall-clock time of the zone stands for, earliest first: one, two in the
// repeated autumn hour, none in the spring gap.
std::vector<std::int64_t> instantsAt(const QDate& date, const QTime& time, const LocalZone& zone);
// A clock time the parent typed, as options not later than `nowMs` (labelled like those of
// timeOptions): two when it is ambiguous, so the parent says which one; none when it does not
// exist or lies in the future.
std::vector<TimeOption> optionsAt(const QDate& date, const QTime& time, std::int64_t nowMs, const LocalZone& zone);

// "heute um 3:00 Uhr, vor 5 Stunden", "gestern um 23:10 Uhr, vor 9 Stunden 5 Minuten",
// "heute um 8:00 Uhr, gerade eben" (under a minute), "am 24.12. um 9:00 Uhr, vor 2 Tagen" (older).
// In the repeated autumn hour the clock time carries " (Sommerzeit)" / " (Winterzeit)".
std::string givenText(std::int64_t atMs, std::int64_t nowMs, const LocalZone& zone);
// "3:10 Uhr" on the day of `nowMs`, "morgen um 3:10 Uhr" the day after, "am 26.12. um 3:10 Uhr" later.
std::string laterText(std::int64_t atMs, std::int64_t nowMs, const LocalZone& zone);
// "6 Stunden 20 Minuten", "1 Stunde", "45 Minuten"; under a minute: "weniger als 1 Minute".
// Whole minutes, rounded down; a negative span reads as its length.
std::string spanText(std::int64_t ms);
// The diary entry's record date text of an instant: "24.12.2026 3:00" (always a clock time).
std::string recordDateOf(std::int64_t ms, const LocalZone& zone);

}  // namespace dose
