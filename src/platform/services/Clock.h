#pragma once
#include <cstdint>

namespace platform {

// Local calendar time, as the user's device shows it.
struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1 January 1970 UTC.
    virtual std::int64_t nowMs() const = 0;
    LocalTime local() const;
    static LocalTime toLocal(std::int64_t ms);
    static std::int64_t fromLocal(const LocalTime& t);
};

class SystemClock : public Clock {
public:
    std::int64_t nowMs() const override;
};

// A clock that stands still until set or advanced: the script driver's and the
// tests' clock, advanced by 1/60 s with each frame tick.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t ms = 0) : _ms(ms) {}
    std::int64_t nowMs() const override { return _ms; }
    void set(std::int64_t ms) { _ms = ms; }
    void setLocal(const LocalTime& t) { _ms = fromLocal(t); }
    void advance(std::int64_t ms) { _ms += ms; }

private:
    std::int64_t _ms;
};

}  // namespace platform
