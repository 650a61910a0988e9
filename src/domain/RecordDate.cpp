/*
 * Turns dates into the stored text and back, puts such texts in order and words them for display.
 * Reading goes through parse(), which checks the form and rough ranges only; day() and sortKey()
 * then ask QDate whether the calendar has that day. Failure travels as an empty optional through
 * the methods built on these, so an unreadable text needs no special value.
 */
#include "domain/RecordDate.h"

#include <array>
#include <charconv>
#include <tuple>
#include <utility>

namespace {

const std::array<const char*, 12> ABBREVIATIONS = {"Jan.", "Feb.", "März", "April", "Mai",  "Juni",
                                                   "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."};
const std::array<const char*, 12> NAMES = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// A non-negative decimal number made of digits only.
std::optional<int> number(std::string_view s) {
    // Nine digits reach at most 999999999, which fits an int, so the conversion below cannot
    // overflow.
    if (s.empty() || s.size() > 9) return std::nullopt;
    // from_chars would take a leading minus sign; this loop refuses it.
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// A given time text is written unchecked. It must not be empty, or parse() will refuse the result.
std::string RecordDate::format(const QDateTime& date, const std::optional<std::string>& time) {
    const QDate d = date.date();
    return std::to_string(d.day()) + "." + std::to_string(d.month()) + "." + std::to_string(d.year()) + " " +
           (time ? *time : clockText(date.time()));
}

std::optional<RecordDate::Parts> RecordDate::parse(const std::string& text) {
    const auto blank = text.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    const std::string_view datePart(text.data(), blank);
    Parts parts;
    // Only the first blank divides the text; later blanks stay in the time part.
    parts.time = text.substr(blank + 1);
    if (parts.time.empty()) return std::nullopt;

    const auto dot1 = datePart.find('.');
    // A missing first point is passed on as a missing second one, so one test covers both. In
    // "5.3.2013" the points are at 1 and 3, which gives 5, 3 and 2013; a third point would land in
    // the year and make number() fail.
    const auto dot2 = dot1 == std::string_view::npos ? dot1 : datePart.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos) return std::nullopt;
    const auto day = number(datePart.substr(0, dot1));
    const auto month = number(datePart.substr(dot1 + 1, dot2 - dot1 - 1));
    const auto year = number(datePart.substr(dot2 + 1));
    // The limit of 31 holds for every month here, so "31.2.2013 9:00" passes and only day() turns
    // it down.
    if (!day || !month || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
    parts.day = *day, parts.month = *month, parts.year = *year;

    // The colon alone decides between clock time and word. A text without one is accepted whatever
    // it says and leaves hour and minute at 0. With "9:07:30" the minute part is "07:30", which
    // number() refuses.
    const auto colon = parts.time.find(':');
    if (colon != std::string::npos) {
        const std::string_view t(parts.time);
        const auto hour = number(t.substr(0, colon));
        const auto minute = number(t.substr(colon + 1));
        if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
        parts.clock = true;
        parts.hour = *hour, parts.minute = *minute;
    }
    return parts;
}

// _text is declared before _parts and so is set first; parse() must read the member, because the
// argument has been moved from.
RecordDate::RecordDate(std::string text) : _text(std::move(text)), _parts(parse(_text)) {}

std::optional<QDate> RecordDate::day() const {
    if (!_parts) return std::nullopt;
    const QDate day(_parts->year, _parts->month, _parts->day);
    if (!day.isValid()) return std::nullopt;
    return day;
}

std::optional<QDateTime> RecordDate::moment() const {
    const auto d = day();
    if (!d) return std::nullopt;
    // sortKey() applies the same rule for the hour and minute; change both together, or moment()
    // and compare() will disagree about the order.
    const int hour = _parts->clock ? _parts->hour : daytimeHour(_parts->time).value_or(0);
    return QDateTime(*d, QTime(hour, _parts->clock ? _parts->minute : 0));
}

std::string RecordDate::heading() const {
    if (const auto d = day()) return dayHeading(*d);
    // Also reached for a day the calendar lacks: "31.2.2013 9:00" gives "31.2.2013". Without a
    // blank, find() returns npos and the whole text comes back.
    return _text.substr(0, _text.find(' '));
}

std::string RecordDate::timeText() const {
    const auto blank = _text.find(' ');
    return blank == std::string::npos ? std::string() : _text.substr(blank + 1);
}

std::optional<qint64> RecordDate::daysSince(const RecordDate& earlier) const {
    const auto from = earlier.day(), to = day();
    if (!from || !to) return std::nullopt;
    // Counts dates, not elapsed hours: from 23:00 on one day to 1:00 on the next is 1.
    return from->daysTo(*to);
}

std::optional<int> RecordDate::daytimeHour(const std::string& word) {
    if (word == MORNING) return 8;
    if (word == NOON) return 12;
    if (word == EVENING) return 18;
    if (word == NIGHT) return 22;
    return std::nullopt;
}

std::optional<QDateTime> RecordDate::moment(const std::string& text) { return RecordDate(text).moment(); }

RecordDate::SortKey RecordDate::sortKey(const std::string& text) {
    // Compared as calendar fields, so that the result does not depend on the
    // local time zone's gaps and repeats. No QDateTime here: making one looks
    // up the time zone, and sorting a long list compares many times.
    const auto p = parse(text);
    if (!p) return std::nullopt;
    const QDate d(p->year, p->month, p->day);
    if (!d.isValid()) return std::nullopt;
    const int hour = p->clock ? p->hour : daytimeHour(p->time).value_or(0);
    // "5.3.2013 Abend" becomes (2013, 3, 5, 18, 0) and so sorts before "5.3.2013 19:00".
    return std::tuple{d.year(), d.month(), d.day(), hour, p->clock ? p->minute : 0};
}

int RecordDate::compare(const std::string& a, const std::string& b) {
    const auto ka = sortKey(a), kb = sortKey(b);
    // An empty optional is less than any filled one and equal to another empty one, which puts
    // unreadable texts first without a separate case.
    if (ka < kb) return -1;
    return kb < ka ? 1 : 0;
}

std::optional<RecordDate::Restored> RecordDate::restore(const std::string& text) {
    const RecordDate date(text);
    const auto day = date.day();
    if (!day) return std::nullopt;
    // A day exists only if the text was parsed, so parts() holds a value here.
    const Parts& p = *date.parts();
    // Takes the hour from the parts, not from daytimeHour(): "5.3.2013 Abend" restores as 0:00
    // with the time "Abend", while moment() gives 18:00.
    return Restored{QDateTime(*day, QTime(p.hour, p.minute)), p.time};
}

std::string RecordDate::monthAbbreviation(int month) {
    // Month 1 is at index 0. The range test also catches the month 0 that an invalid QDate
    // reports.
    return month >= 1 && month <= 12 ? ABBREVIATIONS[month - 1] : "";
}

std::string RecordDate::monthName(int month) { return month >= 1 && month <= 12 ? NAMES[month - 1] : ""; }

std::string RecordDate::dayHeading(const QDate& day) {
    return std::to_string(day.day()) + ". " + monthName(day.month()) + " " + std::to_string(day.year());
}

std::string RecordDate::dateLabel(const QDate& day) {
    return std::to_string(day.day()) + ". " + monthAbbreviation(day.month()) + " " + std::to_string(day.year());
}

// For display only: parse() finds no colon in "9.07" and would take it for a word. Stored texts
// need clockText().
std::string RecordDate::clockLabel(const QTime& time) { return std::to_string(time.hour()) + "." + twoDigits(time.minute()); }

std::string RecordDate::clockText(const QTime& time) { return std::to_string(time.hour()) + ":" + twoDigits(time.minute()); }
