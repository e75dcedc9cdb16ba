// Postponements of an order line's delivery (`Sell_Order_Iten_Prorrogation`): the reasons used
// so far, the line's postponements, and their recording (with the optional follow-up reminder
// for the order's people, in the same transaction) and removal.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace sales::deliveries {

struct Postponement {
  std::string key;
  vb::DateTime regi_date, deli_date;
  std::string reason, memo, user_name;
};

// Every distinct reason of the table, trimmed.
std::vector<std::string> postponement_reasons();
// The line's postponements by date; those of users no longer registered are left out.
std::vector<Postponement> postponements(const std::string& seli_pkey);

struct NewPostponement {
  std::string seli_pkey;
  vb::DateTime regi_date, deli_date;
  std::string reason, memo;  // trimmed here
  bool reminder = false;     // a follow-up event for the order's people
};
// Records the postponement and, when asked and the line exists, its reminder, in one
// transaction: either both are saved or neither. Raises on failure.
void add_postponement(const NewPostponement& p);

void remove_postponement(const std::string& soip_pkey);

}  // namespace sales::deliveries
