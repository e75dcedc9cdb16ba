// The Portuguese text a user is shown for an error the database server reported: the server's
// own message (in the server's language, naming its internals) goes only to the error log.
#pragma once

#include <string>
#include <string_view>

namespace core {

// The message for the server's SQLSTATE, with the name the server's text quotes (a column, a
// table, a constraint, a value) where the message has one.
std::string server_error_text(std::string_view sqlstate, std::string_view server_text);

}  // namespace core
