// The device's zone as the browser knows it (JavaScript's Date, which follows
// the phone's zone and its summer time).
#include <emscripten.h>

#include "platform/services/DeviceZone.h"

namespace {

// clang-format off
EM_JS(int, mimbelo_zone_offset, (double ms), {
    return -new Date(ms).getTimezoneOffset() * 60;
});

// The zone's standard offset in the year of `ms`: the smaller of January's and July's.
EM_JS(int, mimbelo_zone_standard, (double ms), {
    const year = new Date(ms).getFullYear();
    return -Math.max(new Date(year, 0, 1).getTimezoneOffset(), new Date(year, 6, 1).getTimezoneOffset()) * 60;
});
// clang-format on

}  // namespace

namespace platform {

UtcOffset deviceUtcOffset(std::int64_t ms) {
    const int offset = mimbelo_zone_offset(static_cast<double>(ms));
    return {offset, offset > mimbelo_zone_standard(static_cast<double>(ms))};
}

}  // namespace platform
