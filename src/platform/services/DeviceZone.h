#pragma once
#include <cstdint>

namespace platform {

// The offset from UTC the device's own zone has at an instant.
struct UtcOffset {
    int seconds = 0;        // east of UTC
    bool daylight = false;  // summer time
};

// At `ms` (milliseconds since 1970 UTC), summer time included. The desktop asks
// the system's zone database, the web build the browser.
UtcOffset deviceUtcOffset(std::int64_t ms);

}  // namespace platform
