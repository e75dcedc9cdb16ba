// The credentials check of the supervisor validation: who the typed entry names (a login name,
// or an employee code after the prefix of setting "EMPL_PREFIX"), whether the typed password
// is his (legacy column), and whether he may confirm (the manager level 99 or above, unless
// any user may). The validation dialog only gathers the two texts and shows the outcome.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace security {

inline constexpr const char* kSupervisorRefusedText = "O usuário ou senha incorreta!";
inline constexpr int kManagerLevel = 99;

struct SupervisorRequest {
  std::string typed_user;
  std::string typed_password;
  bool not_check_skill = false;  // any user whose password matches confirms
  std::string forced_branch;     // when set, the user's default branch must be it or blank
  std::string company;           // the session's, for a login entry without a forced branch
  std::string branch;
  std::string employee_prefix;  // setting "EMPL_PREFIX", trimmed
};

struct SupervisorResult {
  bool password_matched = false;   // false: the dialog says kSupervisorRefusedText and stays
  bool confirmed = false;          // matched, and the level requirement is met
  std::string user_key;            // set only when confirmed
  bool allow_direct_sell = false;  // set whenever the password matched
  bool allow_reopen_card = false;
};

SupervisorResult check_supervisor(db::Connection& conn, const SupervisorRequest& request);

}  // namespace security
