// Session passes: how this session lets a program of ours that it starts (the registers
// program) work on the same database as the same user without a second login. The pass goes to
// the program in its environment; the database keeps only its hash, and redeeming it deletes
// it, so a pass opens one session, within two minutes of being issued.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace core {

// The environment variables the started program reads: the pass, and the name of the database
// the session works on.
inline constexpr const char* kSessionPassVariable = "VOQ_SESSAO_PASSE";
inline constexpr const char* kSessionDatabaseVariable = "VOQ_SESSAO_BANCO";

// A new pass for `user_key`: random text from the server's generator. Expired passes go.
std::string issue_session_pass(db::Connection& conn, const std::string& user_key);
// The user of a pass still good, which is then used up; none for any other text.
std::optional<std::string> redeem_session_pass(db::Connection& conn, const std::string& pass);

}  // namespace core
