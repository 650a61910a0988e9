/*
 * Answers questions about an instant's offset and summer time by passing them to a source, which
 * wraps either a caller's function or a Qt zone. Without a source the answers are those of UTC:
 * offset 0 and no summer time.
 */
#include "domain/LocalZone.h"

struct LocalZone::FunctionSource : Source {
    explicit FunctionSource(Lookup f) : lookup(std::move(f)) {}
    int offset(std::int64_t ms) const override { return lookup(ms).seconds; }
    bool daylight(std::int64_t ms) const override { return lookup(ms).daylight; }
    Lookup lookup;
};

#if QT_CONFIG(timezone)
struct LocalZone::QtSource : Source {
    explicit QtSource(const QTimeZone& z) : zone(z) {}
    // The instant reaches Qt as a UTC date-time, so the local hour that repeats when summer time
    // ends stays unambiguous.
    static QDateTime utc(std::int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()); }
    int offset(std::int64_t ms) const override { return zone.offsetFromUtc(utc(ms)); }
    bool daylight(std::int64_t ms) const override { return zone.isDaylightTime(utc(ms)); }
    QTimeZone zone;
};

LocalZone::LocalZone(const QTimeZone& zone) : _source(std::make_shared<QtSource>(zone)), _valid(zone.isValid()) {}
#endif

LocalZone::LocalZone() = default;

LocalZone::LocalZone(Lookup lookup) : _source(std::make_shared<FunctionSource>(std::move(lookup))) {}

int LocalZone::offsetSeconds(std::int64_t ms) const { return _source ? _source->offset(ms) : 0; }

bool LocalZone::isDaylight(std::int64_t ms) const { return _source && _source->daylight(ms); }

QDateTime LocalZone::wallClock(std::int64_t ms) const {
    // With an offset of 3600 seconds, ms = 0 becomes 3600000 and shows 1:00 on 1 January 1970.
    return QDateTime::fromMSecsSinceEpoch(ms + std::int64_t(offsetSeconds(ms)) * 1000, Qt::UTC);
}
