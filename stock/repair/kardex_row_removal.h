// Undoing one posted kardex row without a reversing row: the row is deleted and the product's
// kardex in that warehouse replayed from the day before it, so the later balances, the average
// cost and the stock balance read as if it had never been posted. Runs on the session's
// connection inside the caller's transaction; a replay that fails raises.
#pragma once

#include <string>

namespace stock {

// False, with nothing changed, when no kardex row has that key.
bool remove_kardex_row(const std::string& kard_pkey);

}  // namespace stock
