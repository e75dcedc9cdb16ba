// The text a user is shown for a failure the database server reported. The server words its
// messages in English, so each kind of failure (by SQLSTATE) has a Portuguese sentence here,
// naming the table, column or constraint when the server named one; the system's own server
// functions already raise in Portuguese (SQLSTATE class "VQ", or the default P0001) and keep
// their words. The error log keeps the server's own message.
#pragma once

#include <string>

#include "platform/db/error.h"

namespace Marn_Generic {

std::string ServerMessageText(const db::Error& e);

}  // namespace Marn_Generic
