// mod_Shared's routines below the forms: a plain wait, and the cost-centre shares of an
// apportionment with the line layout the share lists keep them in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/currency.h"

namespace mod_Shared {

// Waits that long on the calling thread; nothing for zero or less. Nothing is repainted.
void Delay(long milliseconds);

// One cost-centre share of an apportionment.
struct AccountShare {
  std::string description;  // up to 35 characters
  double percentage = 0;
  std::string key;  // the cost centre's key
};
// The apportionment dialog of the finance area: shows the shares and the total, lets the user
// change them and returns true, with the shares replaced, when confirmed.
using AccountAllocationEditor =
    std::function<bool(std::vector<AccountShare>& shares, vb::Currency total)>;
void register_account_allocation_editor(AccountAllocationEditor editor);

// The registered apportionment dialog; empty when none is registered.
const AccountAllocationEditor& account_allocation_editor();

// The share line of one share, and the share of one line, in that layout.
std::string account_share_line(const AccountShare& share);
AccountShare parse_account_share_line(std::string_view line);

}  // namespace mod_Shared
