// mod_TimeZone: the workstation's time-zone bias as the time-zone database of the system
// gives it for the local zone (TZ, else /etc/localtime).
#pragma once

#include <cstdint>

namespace mod_TimeZone {

// The standard-time bias in minutes: UTC = local time + bias (180 for São Paulo, -60 for
// Paris). Daylight saving time is never added, whatever the date.
std::int16_t GetTimeZoneBias();

}  // namespace mod_TimeZone
