// The FTP places of the transfer (`VOQ_Transfer_Tables_FTP_Place`): a place's row read for a
// connection and a place written. The password is enciphered and deciphered on the server with
// the installation's pass phrase, so it is never kept in clear; statements run on the given
// connection inside whatever transaction is open there, and errors reach the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace shell {

struct FtpPlace {
  std::string key;  // tftp_pkey
  std::string address;
  std::string user;
  std::string password;  // in clear, in memory only
  std::string folder;
};

// The place with its password deciphered; nullopt when there is no such row. Raises FtpError
// when a password is kept that the installation's pass phrase does not decipher.
std::optional<FtpPlace> load_ftp_place(db::Connection& conn, std::string_view key);

// Inserts the place or replaces the row of its key, the password enciphered.
void save_ftp_place(db::Connection& conn, const FtpPlace& place);

}  // namespace shell
