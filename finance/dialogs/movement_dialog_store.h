// What the settlement dialogs read and write besides the engine's postings: a title as the
// dialogs show it, the lists of payment types, financial codes and bank accounts they offer,
// a title's settled sum, a customer's credit and the names on receipts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::dialogs {

// A title of either nature as the single movement dialog shows it.
struct TitleView {
  std::string party_key;  // the supplier or customer key
  std::string party_name;
  std::string document;
  std::string payment_type;
  vb::Currency nominal, surcharge, discount, net;
  std::optional<vb::DateTime> due;
};
std::optional<TitleView> load_title(int nature, const std::string& key);

// An entry of a list and the key it carries.
struct KeyedEntry {
  std::string text;
  std::string key;
};
// Payment types by `acpa_code`: the name and the key.
std::vector<KeyedEntry> payment_types();
// Bank accounts with their bank, by `bank_code`: "bank | desc" (25), "account" (10), owner (20).
std::vector<KeyedEntry> bank_accounts();

// A financial code's flags as the dialogs use them.
struct CodeFlags {
  std::string desc;
  bool settles = false, reverses = false, bank = false, receipt_default = false;
};
// The code when it may be posted from the single movement dialog: active, neither an issue nor
// a credit code.
std::optional<CodeFlags> movement_code(const std::string& key);
// Any code's flags; a missing code has none set.
CodeFlags code_flags(const std::string& key);

// Codes as "code - description", for the excess dialogs.
enum class CodeList { Interest, InterestNoSettlement, NoSettlement };
std::vector<std::string> code_entries(CodeList list, bool without_bank);

// What the title's settlement movements sum to, reversals counted negative; cut to cents.
vb::Currency settled_sum(int nature, const std::string& title);

// Raises the customer's credit balance by the amount.
void add_customer_credit(const std::string& customer, vb::Currency amount);

// The supplier of a payable; the description of a site.
std::string payable_supplier(const std::string& title);
std::string site_description(const std::string& site_key);

}  // namespace finance::dialogs
