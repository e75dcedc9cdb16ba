// The approval rules of purchase orders. Approvers (`Buy_Order_Approvers`) are employees, each
// with a range of order totals (both bounds included) and a hierarchy level. While any
// approver is registered every order waits for approval when saved (2); a total that no range
// covers is decided by the approvers of the highest level. With no approver registered orders
// are approved on saving. An approval by an approver leaves the order waiting while a higher
// level whose range covers its total remains. Every decision writes one log row
// (`QIX_Pedidos_Compra_Aprovacoes`, ids from the core's numbering).
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace purchasing::buy_orders {

enum ApprovalState : int { kRejected = 0, kApproved = 1, kAwaitingApproval = 2 };

// "REJEITADO", "APROVADO", "AGUARDANDO APROVAÇÃO".
const char* approval_label(int state);
inline constexpr const char* kAutomaticApprovalMemo = "Aprovaçao Automática";

// A money value as the ranges compare it: cut to two decimals.
vb::Currency cut_to_cents(vb::Currency value);

// Whether any approver is registered: orders then wait for approval.
bool approvers_registered(db::Connection& conn);
// Whether an approver's range covers the value; `names` (when given) gets their names by
// name, CR LF between them.
bool has_approvers(db::Connection& conn, vb::Currency value, std::string* names = nullptr);
// Whether the user's employee may decide an order of that total: an approver whose range
// covers it, or, for a total no range covers, an approver of the highest level.
bool can_approve(db::Connection& conn, vb::Currency value, const std::string& user_key);

struct Decision {
  std::string order_key;
  int position = kAwaitingApproval;  // what is asked for: 0, 1 or 2
  std::string memo;
  std::string approver_employee;  // empty when the system decides
  std::string user_key;           // the user logged with the decision
  std::string database_upper;     // the installation's database name, upper-cased
};
// Records the decision inside the caller's transaction and returns the state the order holds
// afterwards (an order of no row gives `position`; only the log row is written).
int record_decision(db::Connection& conn, const Decision& decision);
// The order's stored approval state; -1 when there is no such order.
int stored_state(db::Connection& conn, const std::string& order_key);

// An active user found by his login name (`cuse_alia`, trimmed, `cuse_stat` 0), with his
// employee and the employee's name upper-cased (empty when none).
struct ApproverUser {
  std::string user_key;
  std::string employee_key;
  std::string name;
};
std::optional<ApproverUser> find_active_user(db::Connection& conn, const std::string& login);

// What the approval dialog shows and checks of an order.
struct OrderSummary {
  std::string number;  // the document number, trimmed
  int state = kAwaitingApproval;
  vb::Currency total;
  std::string changed;  // the moment of the last save, as text ("" before the first)
  // The same version of the order: its total and its last save.
  bool same_version(const OrderSummary& o) const {
    return total == o.total && changed == o.changed;
  }
};
// With `lock` the order's row is locked to the end of the caller's transaction.
std::optional<OrderSummary> order_summary(db::Connection& conn, const std::string& order_key,
                                          bool lock = false);

}  // namespace purchasing::buy_orders
