// What a purchase order saved in one installation marks on its products: their third family
// level, the flag that sends them to the virtual store, and the placeholders "@T" (the number
// of the order's items) and "@X" (the supplier's abbreviation) replaced in their codes. Every
// value is bound; each call is one statement over all the products given.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace products::purchase_marks {

void set_family_level3(db::Connection& conn, const std::vector<std::string>& products,
                       const std::string& family);
void send_to_virtual_store(db::Connection& conn, const std::vector<std::string>& products);
// Whether a code of the products holds "@T" or "@X" (letter case counts).
bool has_code_placeholder(db::Connection& conn, const std::vector<std::string>& products);
void replace_code_placeholders(db::Connection& conn, const std::vector<std::string>& products,
                               const std::string& item_count, const std::string& abbreviation);

}  // namespace products::purchase_marks
