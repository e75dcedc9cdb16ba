// BudgetPositionStore: what the budget position register and the budget position dialog read
// besides the register's own row: the user groups, the positions a budget may be moved to,
// a budget's approval, the loss reasons and the competitors, and the competitor the dialog
// adds. Tables of areas that may not be installed yet (budgets, their history, the loss
// reasons) are read only when the database has them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace registers {

struct KeyedName {
  std::string key;
  std::string text;
};

// A budget position with what the dialog checks.
struct BudgetPositionChoice {
  std::string key;
  std::string code;
  std::string desc;
  std::string group;  // the user group that alone may choose it; empty: everybody
  bool final_locked = false;
  bool requires_next_action = false;
  long next_action_days = 0;
  bool requires_memo = false;
  bool requires_email = false;
  bool requires_phone = false;
  bool requires_competitor = false;
  bool requires_loss_reason = false;
  bool requires_password = false;
};

struct BudgetApproval {
  bool approved = false;
  std::string memo;  // of the budget's latest approval
};

class BudgetPositionStore {
 public:
  // The user groups by name, inactive ones included.
  std::vector<KeyedName> groups() const;
  // The positions a user may move a budget to (active, open to manual use), by code.
  std::vector<BudgetPositionChoice> choices() const;
  // Whether some position is the one of newly saved budgets.
  bool has_open_position() const;
  // Whether moving a budget into or out of the position asks for a supervisor, whatever its
  // other flags.
  bool requires_password(const std::string& position_key) const;
  bool user_in_group(const std::string& user_key, const std::string& group_key) const;
  // The budget's approval; nullopt when the budget does not exist.
  std::optional<BudgetApproval> approval(const std::string& budget_key) const;
  // The branch of a budget; empty when unknown.
  std::string budget_site(const std::string& budget_key) const;
  // Loss reasons and competitors as "code - name" with their id.
  std::vector<KeyedName> loss_reasons() const;
  std::vector<KeyedName> competitors() const;
  // Whether a competitor of that name (trimmed, in any case) exists.
  bool competitor_exists(const std::string& name) const;
  // Adds a competitor, numbering its id and three-digit code in one transaction; its id.
  long add_competitor(const std::string& name) const;
};

}  // namespace registers
