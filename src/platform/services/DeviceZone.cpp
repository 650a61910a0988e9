/*
 * Looks up the device zone's offset for an instant; the zone is read once, on the first call.
 */
#include "platform/services/DeviceZone.h"

#include <QDateTime>
#include <QTimeZone>

namespace platform {

UtcOffset deviceUtcOffset(std::int64_t ms) {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    return {zone.offsetFromUtc(at), zone.isDaylightTime(at)};
}

}  // namespace platform
