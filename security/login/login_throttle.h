// The brake on guessing passwords at the login: refused logins are counted per login name (as
// typed, case-blind) and workstation, and every refusal is recorded as a security event. Up to
// five refusals cost nothing; after that each further try waits first, 2 s, then twice as long
// each time, up to 30 s. An accepted login clears the count. The counts live in the database,
// so starting the program again does not reset them.
#pragma once

#include <chrono>
#include <string_view>

#include "platform/db/connection.h"

namespace security {

inline constexpr int kFreeLoginRefusals = 5;
inline constexpr std::chrono::seconds kLongestLoginWait{30};

// The wait before the next try after `refusals` refused ones.
std::chrono::milliseconds login_wait(int refusals);

// The refusals counted for the login name at the workstation.
int refused_logins(db::Connection& conn, std::string_view login, std::string_view workstation);

// Counts one more refusal and records it as a security event (the user key when the login name
// was found, the reason shown); returns the new count.
int record_refused_login(db::Connection& conn, std::string_view login, std::string_view user_key,
                         std::string_view workstation, std::string_view reason);

// An accepted login: the count of the login name at the workstation starts again.
void clear_refused_logins(db::Connection& conn, std::string_view login,
                          std::string_view workstation);

// Waits the time without freezing the window: the Host keeps handling events meanwhile. Goes
// through the program's clock, so tests never sleep.
void wait_responsive(std::chrono::milliseconds duration);

}  // namespace security
