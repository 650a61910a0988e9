#include "domain/dose/DoseTime.h"

#include <QDateTime>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "domain/RecordDate.h"
#include "domain/Shown.h"
#include "domain/dose/DoseRules.h"

namespace dose {

namespace {

constexpr std::int64_t MINUTE_MS = 60 * 1000;
constexpr std::int64_t QUARTER_MS = 15 * MINUTE_MS;

QDateTime local(std::int64_t ms, const LocalZone& zone) { return zone.wallClock(ms); }

// The wall-clock time of an instant as if it were UTC: wall-clock arithmetic without offsets.
std::int64_t naiveOf(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
}

int offsetAt(std::int64_t ms, const LocalZone& zone) { return zone.offsetSeconds(ms); }

// " (Sommerzeit)" / " (Winterzeit)" when the wall-clock time of `ms` occurs twice; else "".
std::string repeatedSuffix(std::int64_t ms, const LocalZone& zone) {
    const QDateTime at = local(ms, zone);
    const auto both = instantsAt(at.date(), at.time(), zone);
    if (both.size() < 2) return {};
    const std::int64_t other = both.front() == ms ? both.back() : both.front();
    if (zone.isDaylight(ms) != zone.isDaylight(other)) return zone.isDaylight(ms) ? " (Sommerzeit)" : " (Winterzeit)";
    // A change of offset that is no summer time: name the offset.
    const int minutes = zone.offsetSeconds(ms) / 60, a = std::abs(minutes);
    return " (UTC" + std::string(minutes < 0 ? "-" : "+") + std::to_string(a / 60) +
           (a % 60 ? ":" + QString::number(a % 60).rightJustified(2, '0').toStdString() : std::string()) + ")";
}

// "3:10 Uhr", with the suffix of the repeated hour.
std::string clockOf(std::int64_t ms, const LocalZone& zone) {
    return local(ms, zone).toString("H:mm").toStdString() + " Uhr" + repeatedSuffix(ms, zone);
}

// Calendar days from the day of `fromMs` to the day of `toMs` in the zone.
qint64 daysBetween(std::int64_t fromMs, std::int64_t toMs, const LocalZone& zone) {
    return local(fromMs, zone).date().daysTo(local(toMs, zone).date());
}

std::string dayMonth(std::int64_t ms, const LocalZone& zone) { return local(ms, zone).toString("d.M.").toStdString(); }

// "heute 6:30 Uhr", "gestern 23:45 Uhr", older: "am 28.3. 23:30 Uhr".
std::string wallLabel(std::int64_t ms, std::int64_t nowMs, const LocalZone& zone) {
    const qint64 back = daysBetween(ms, nowMs, zone);
    const std::string day = back == 0 ? "heute" : back == 1 ? "gestern" : "am " + dayMonth(ms, zone);
    return day + " " + clockOf(ms, zone);
}

std::string hoursWord(double h) { return "vor " + shown::decimal(h) + (h == 1 ? " Stunde" : " Stunden"); }

}  // namespace

std::vector<std::int64_t> instantsAt(const QDate& date, const QTime& time, const LocalZone& zone) {
    if (!date.isValid() || !time.isValid() || !zone.valid()) return {};
    const std::int64_t naive = naiveOf(date, time);
    // Offsets lie within -14..+14 hours: every offset the zone uses around the wall time is
    // one of those in force from 15 hours before it to 15 hours after it.
    std::set<int> offsets;
    for (std::int64_t probe = naive - 15 * HOUR_MS; probe <= naive + 15 * HOUR_MS; probe += HOUR_MS)
        offsets.insert(offsetAt(probe, zone));
    std::vector<std::int64_t> out;
    for (int offset : offsets) {
        const std::int64_t ms = naive - std::int64_t(offset) * 1000;
        if (offsetAt(ms, zone) == offset) out.push_back(ms);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<TimeOption> optionsAt(const QDate& date, const QTime& time, std::int64_t nowMs, const LocalZone& zone) {
    std::vector<TimeOption> out;
    const auto instants = instantsAt(date, time, zone);
    for (auto it = instants.rbegin(); it != instants.rend(); ++it)
        if (*it <= nowMs) out.push_back({*it, wallLabel(*it, nowMs, zone)});
    return out;
}

std::vector<TimeOption> timeOptions(std::int64_t nowMs, const LocalZone& zone) {
    std::vector<TimeOption> out{{nowMs, "jetzt"}};
    for (int m : {5, 10, 15, 20, 30, 45}) out.push_back({nowMs - m * MINUTE_MS, "vor " + std::to_string(m) + " Minuten"});
    for (double h : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0})
        out.push_back({nowMs - static_cast<std::int64_t>(h * HOUR_MS), hoursWord(h)});
    std::set<std::int64_t> listed;
    for (const auto& o : out) listed.insert(o.ms);

    // Walk the wall clock back from a quarter hour well after now (in the repeated hour the
    // earlier pass of it lies after now's wall clock) through 24 hours and any offset change.
    const QDateTime now = local(nowMs, zone);
    const QTime start(now.time().hour(), now.time().minute() / 15 * 15);
    const std::int64_t first = naiveOf(now.date(), start) + 3 * HOUR_MS;
    std::vector<std::int64_t> quarters;
    for (std::int64_t naive = first; naive > first - 30 * HOUR_MS; naive -= QUARTER_MS) {
        const QDateTime wall = QDateTime::fromMSecsSinceEpoch(naive, Qt::UTC);
        for (std::int64_t ms : instantsAt(wall.date(), wall.time(), zone))
            if (ms <= nowMs && ms > nowMs - DAY_MS && !listed.count(ms)) quarters.push_back(ms);
    }
    std::sort(quarters.begin(), quarters.end(), std::greater<>());
    quarters.erase(std::unique(quarters.begin(), quarters.end()), quarters.end());
    for (std::int64_t ms : quarters) out.push_back({ms, wallLabel(ms, nowMs, zone)});
    return out;
}

std::string spanText(std::int64_t ms) {
    const std::int64_t minutes = std::llabs(ms) / MINUTE_MS;
    if (minutes == 0) return "weniger als 1 Minute";
    const std::int64_t h = minutes / 60, m = minutes % 60;
    const std::string hours = std::to_string(h) + (h == 1 ? " Stunde" : " Stunden");
    const std::string mins = std::to_string(m) + (m == 1 ? " Minute" : " Minuten");
    if (h == 0) return mins;
    if (m == 0) return hours;
    return hours + " " + mins;
}

std::string givenText(std::int64_t atMs, std::int64_t nowMs, const LocalZone& zone) {
    const qint64 back = daysBetween(atMs, nowMs, zone);
    const std::string day = back == 0    ? "heute um "
                            : back == 1  ? "gestern um "
                            : back == -1 ? "morgen um "
                                         : "am " + dayMonth(atMs, zone) + " um ";
    const std::int64_t ago = nowMs - atMs;
    std::string when;
    if (back >= 2)
        when = "vor " + std::to_string(back) + " Tagen";
    else if (back <= -2)
        when = "in " + std::to_string(-back) + " Tagen";
    else if (std::llabs(ago) < MINUTE_MS)
        when = "gerade eben";
    else
        when = (ago > 0 ? "vor " : "in ") + spanText(ago);
    return day + clockOf(atMs, zone) + ", " + when;
}

std::string laterText(std::int64_t atMs, std::int64_t nowMs, const LocalZone& zone) {
    const qint64 ahead = daysBetween(nowMs, atMs, zone);
    if (ahead == 0) return clockOf(atMs, zone);
    if (ahead == 1) return "morgen um " + clockOf(atMs, zone);
    return "am " + dayMonth(atMs, zone) + " um " + clockOf(atMs, zone);
}

std::string recordDateOf(std::int64_t ms, const LocalZone& zone) { return RecordDate::format(local(ms, zone)); }

}  // namespace dose
