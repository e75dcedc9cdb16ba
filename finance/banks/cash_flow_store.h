// CashFlowStore: the rows of Cash_Flow and Cash_Flow_Group as their registers read and write
// them. Both are keyed by the company code, the site code and the four-digit code; keys that
// begin with "#" are the system's own rows and are never reached through a typed code. A row
// that others still name is not deleted. Every value is bound.
#pragma once

#include <optional>
#include <string>

namespace finance::banks {

// The key of a typed code of the session's company and site: the code zero-filled to four.
std::string cash_flow_key(const std::string& code);

struct CashFlowAccount {
  std::string code;
  std::string desc;
  std::string nature;  // "D", "I" or empty
  std::string group;   // group key; empty for none
  std::string group_code;
  std::string group_desc;
  std::string ledger_account;
  bool ignore = false;
  bool inactive = false;
  int recurrence = 0;
  int variation = 0;
};

struct CashFlowGroup {
  std::string code;
  std::string desc;
};

class CashFlowStore {
 public:
  std::optional<CashFlowAccount> load_account(const std::string& key);
  // Inserts under the key of the code when `key` is empty (false when the key is taken), else
  // updates the row; the key of the row written, or empty when nothing was written.
  std::string save_account(const std::string& key, const CashFlowAccount& account);
  // Deletes unless titles, orders or transfers still name the account (the user is told).
  bool remove_account(const std::string& key);

  std::optional<CashFlowGroup> load_group(const std::string& key);
  // As save_account; an update changes the description only: the group stays the company's
  // and site's it was made for.
  std::string save_group(const std::string& key, const CashFlowGroup& group);
  // Deletes unless cash-flow accounts still name the group (the user is told).
  bool remove_group(const std::string& key);

  // Makes sure of the system's group "CHEQUES" and its income account "CHEQUE EM CUSTODIA"
  // (both "#0000#001"), on which the forecast places the cheques in custody; their
  // description, nature and group are set back on every call.
  void ensure_custody_account();
};

}  // namespace finance::banks
