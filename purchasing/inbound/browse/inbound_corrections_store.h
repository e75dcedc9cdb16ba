// The two corrections of a saved inbound document the browse offers: its entry moment, with
// the kardex rows of its items moved and each product's kardex replayed, and its number, with
// the kardex rows of its items and its payables renamed. Each is one transaction.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace purchasing::inbound::browse {

// The stored entry moment; nullopt for a key of no document (a document without an entry
// moment gives an empty moment).
std::optional<vb::DateTime> entry_moment(db::Connection& conn, const std::string& fiin_pkey);
// The stored number, trimmed; nullopt for a key of no document.
std::optional<std::string> document_number(db::Connection& conn, const std::string& fiin_pkey);

// Moves the document and the kardex rows of its items to `moment` and replays the kardex of
// each product and warehouse once, from the day of its last movement before the earlier of the
// old and the new day. False when the document no longer exists (nothing written).
bool change_entry_moment(const std::string& fiin_pkey, const vb::DateTime& moment);

// Gives the document `number`, the kardex rows of its items the same, and its payables
// number + "/" + their rank by due date. False when the document no longer exists.
bool change_number(db::Connection& conn, const std::string& fiin_pkey, const std::string& number);

}  // namespace purchasing::inbound::browse
