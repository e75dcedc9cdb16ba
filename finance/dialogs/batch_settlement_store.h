// What the batch settlement dialog reads and writes besides the engine's postings: the titles
// of the batch as it lists them, the order the amount is spread in, the codes it offers, the
// parties and payment types of the titles and the borderô items it lowers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace finance::dialogs {

struct BatchTitleInfo {
  std::string code_year;  // "code/year"
  std::string document;
};
BatchTitleInfo batch_title(int nature, const std::string& key);

struct BatchRow {
  std::string document, party;
  vb::Currency nominal, net;
};
// The titles of the list by due date, then net; for a payable batch from a borderô the
// borderô items' authorised amounts as their net.
std::vector<BatchRow> batch_rows(int nature, const std::vector<std::string>& keys);
std::vector<BatchRow> bordero_rows(const std::vector<std::string>& brti_ids);
// The keys in the order the amount is spread: due date, then current net value.
std::vector<std::string> spread_order(int nature, const std::vector<std::string>& keys);

// Settlement codes that are not reversals: only those with the settlement flag, or also those
// lowering the net value; "code - description" followed by 200 blanks and the key.
std::vector<std::string> batch_codes(bool settlement_only);

// The title's supplier or customer, trimmed.
std::string title_party(int nature, const std::string& key);
// The payment types of several titles in one read, by key as given (upper-cased).
std::map<std::string, std::string> title_payment_types(int nature,
                                                       const std::vector<std::string>& keys);
std::string customer_name(const std::string& key);

// Lowers a borderô item's authorised amount by what was settled.
void lower_bordero_item(const std::string& brti_id, vb::Currency amount);

}  // namespace finance::dialogs
