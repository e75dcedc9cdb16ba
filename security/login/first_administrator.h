// The first administrator of a new database, created by the database set-up: a manager
// (level 99) who may switch branches, holds every directive that allows (none of those that
// block or hide) and every right on every menu item there is, with the password given or, when
// none is given, one generated here and handed back once. There is no built-in password.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace security {

struct FirstAdministrator {
  std::string user_key;            // "#000000001" in a new database
  std::string login;               // as stored (trimmed)
  std::string generated_password;  // only when none was given; shown to the installer once
};

// Creates the user in one transaction. Nothing is done, and nullopt comes back, when the
// database already has a user besides the internal one. A blank login, or a password of
// more than VoqCripto::kMaxPasswordLength characters (trimmed), raises std::invalid_argument and
// writes nothing.
std::optional<FirstAdministrator> create_first_administrator(db::Connection& conn,
                                                             std::string_view login,
                                                             std::string_view password = {});

// A password of 10 letters and digits, without the look-alikes 0/O and 1/I, from the
// system's random source.
std::string generate_password();

}  // namespace security
