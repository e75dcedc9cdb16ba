// The reads of the supplier detail view: the supplier's row, the description of its status
// and its contacts, and the display masks of its documents (every value bound; nothing
// written).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"

namespace registers::supplier_detail {

// The supplier's whole row; nullopt when no supplier has the key.
std::optional<db::Recordset> supplier(const std::string& key);

// The description of a status code of the suppliers' table ("" when none is kept).
std::string status_description(const std::string& code);

struct Contact {
  std::string name;
  std::string phone;
  std::string email;
  std::string id;
};
// The contacts kept for the supplier (the key trimmed), in their sequence.
std::vector<Contact> contacts(const std::string& key);

// "!" and the mask setting with each of `placeholders` turned into "@" (case-sensitive).
std::string display_mask(const std::string& setting_mask, const std::string& placeholders);
// The value as text through a display mask: "@" takes the next character from the left, a
// blank once the value is used up; a mask without placeholder shows the value as it is.
std::string format_masked(const std::string& value, const std::string& mask);

}  // namespace registers::supplier_detail
