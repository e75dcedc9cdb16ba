// The database server's date and time, which every form takes as "now" so that workstations
// with wrong clocks agree. It never fails towards the caller: without a global connection, or
// when the server cannot be asked, it gives the workstation's clock.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace Marn_Generic {

// The server's current date and time ("SELECT GETDATE() AS Agora", asked anew on every call).
// `date_part` receives its date as "yyyy-MM-dd" and `time_part` its time of day as
// "hh:mm:ss" (24 hours, whole seconds), both of the same instant as the result.
// Inside a ServerDateHold, the instant the hold holds.
vb::DateTime GetServerDate(std::string* date_part = nullptr, std::string* time_part = nullptr);

// The server's date and time read on `conn` (raising what the server raises); inside a
// ServerDateHold, on the session's connection, the instant the hold holds.
vb::DateTime ServerNow(db::Connection& conn);

// For the life of the hold, GetServerDate and ServerNow on the session's connection answer one
// instant, read from the server at the first call inside it: a piece of work that stamps many
// rows (an invoicing run) asks the server once, and its rows agree on "now". Holds nest; the
// outermost one lets go.
class ServerDateHold {
 public:
  ServerDateHold();
  ~ServerDateHold();
  ServerDateHold(const ServerDateHold&) = delete;
  ServerDateHold& operator=(const ServerDateHold&) = delete;
};

}  // namespace Marn_Generic
