// The database server's date and time, which every form takes as "now" so that workstations
// with wrong clocks agree. It never fails towards the caller: without a global connection, or
// when the server cannot be asked, it gives the workstation's clock.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace Marn_Generic {

// The server's current date and time ("SELECT GETDATE() AS Agora", asked anew on every call).
// `date_part` receives its date as "yyyy-MM-dd" and `time_part` its time of day as
// "hh:mm:ss" (24 hours, whole seconds), both of the same instant as the result.
vb::DateTime GetServerDate(std::string* date_part = nullptr, std::string* time_part = nullptr);

}  // namespace Marn_Generic
