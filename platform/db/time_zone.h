// The workstation's time zone as the database server names it. Every session of the program
// runs in it (its TimeZone setting), so that the server's GETDATE() and the workstation's clock
// fall on the same day wherever the server is and whatever zone it was set up in.
#pragma once

#include <string>
#include <string_view>

namespace db {

// The zone of the workstation: TZ when set, else the zone /etc/localtime points to, else the
// name in /etc/timezone; when none of them names a zone, workstation_offset_zone().
std::string workstation_time_zone();

// The workstation's present offset from UTC as a fixed zone (see fixed_time_zone).
std::string workstation_offset_zone();

// The zone name that TZ (`tz`, empty when unset), the target of the /etc/localtime link and
// the text of /etc/timezone give, in that order of preference; empty when none gives a name
// the server can take ("America/Manaus", "UTC", or a POSIX rule such as "<-03>3").
std::string time_zone_name(std::string_view tz, std::string_view localtime_target,
                           std::string_view etc_timezone);

// A fixed zone `seconds_east` of UTC in the POSIX form the server reads: "<-03>+03:00".
std::string fixed_time_zone(long seconds_east);

}  // namespace db
