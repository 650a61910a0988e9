/*
 * Converts between epoch milliseconds and the device's local calendar in whole seconds, so 1500 ms
 * comes back from a round trip as 1000.
 */
#include "platform/services/Clock.h"

#include <QDateTime>

namespace platform {

LocalTime Clock::local() const { return toLocal(nowMs()); }

LocalTime Clock::toLocal(std::int64_t ms) {
    const QDateTime dt = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

std::int64_t Clock::fromLocal(const LocalTime& t) {
    // Built without a time zone, the value counts as local time, mirroring toLocal.
    const QDateTime dt(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    return dt.toMSecsSinceEpoch();
}

std::int64_t SystemClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace platform
