#pragma once
#include <QDateTime>
#include <QtCore/qtcore-config.h>
#include <cstdint>
#include <functional>
#include <memory>
#if QT_CONFIG(timezone)
#include <QTimeZone>
#endif

// A time zone as the app needs it for the texts it shows: the offset from UTC in
// force at an instant and whether that offset is summer time. The screens feed
// it the device's own zone (platform::deviceUtcOffset); tests build zones from
// Qt's zone database or from a function of their own.
class LocalZone {
public:
    struct Offset {
        int seconds = 0;        // east of UTC
        bool daylight = false;  // summer time
    };
    using Lookup = std::function<Offset(std::int64_t ms)>;

    // UTC.
    LocalZone();
    // A zone whose offset at each instant (milliseconds since 1970 UTC) `lookup` tells.
    explicit LocalZone(Lookup lookup);
#if QT_CONFIG(timezone)
    // One of Qt's zones; invalid when `zone` is.
    LocalZone(const QTimeZone& zone);  // NOLINT: stands in for the zone wherever one is given
#endif

    bool valid() const { return _valid; }
    int offsetSeconds(std::int64_t ms) const;
    bool isDaylight(std::int64_t ms) const;
    // The wall-clock date and time of an instant in this zone, as a QDateTime
    // in UTC that shows them (its own instant is not `ms`).
    QDateTime wallClock(std::int64_t ms) const;

private:
    struct Source {
        virtual ~Source() = default;
        virtual int offset(std::int64_t ms) const = 0;
        virtual bool daylight(std::int64_t ms) const = 0;
    };
    struct FunctionSource;
    struct QtSource;
    std::shared_ptr<const Source> _source;  // null: UTC
    bool _valid = true;
};
