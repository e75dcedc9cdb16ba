// An order's check list: the active verification items with the order's answers, the order's
// check-list memo and receipt date, and the save of every answer with the memo and date in
// one transaction. New answer keys are the table's highest plus one, taken under the table's
// lock inside that transaction, so two workstations never take the same key.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace sales::order_checks {

struct CheckRow {
  std::string chkl_pkey, name, group, type;
  bool mandatory = false;
  std::string socl_pkey;                    // empty while the item has no answer row
  std::string value;                        // as stored; empty when never answered
  std::optional<std::string> observations;  // NULL while never filled
};
std::vector<CheckRow> check_rows(const std::string& vivi_pkey);

struct OrderCheck {
  std::string memo;
  std::optional<vb::DateTime> received;
};
std::optional<OrderCheck> order_check(const std::string& vivi_pkey);

// One answer to write: `value` nullopt leaves the column alone (NULL in a new row).
struct Answer {
  std::string chkl_pkey, socl_pkey;
  std::optional<std::string> value;
  std::optional<std::string> observations;
};
void save_check_list(const std::string& vivi_pkey, const std::vector<Answer>& answers,
                     const OrderCheck& order);

}  // namespace sales::order_checks
