// What the commission-on-receipts screen reads and changes besides the runs: the commissionable
// movement types, the sellers of the workstation's result, its commission lines and their
// deletion, and the customer of the customer filter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::commissions {

struct KeyedText {
  std::string key, text;
};

// Every commissionable type of financial movement (`mofi_comissionado` = 1), in key order.
std::vector<KeyedText> commissionable_types();
// The description of a commissionable type; empty when the key is of none.
std::string commissionable_type(const std::string& key);

// The sellers of the workstation's last result (seller code, alias), by code: of the movement
// lines, or of the item lines.
std::vector<KeyedText> result_sellers(const std::string& workstation, bool items);

struct CommissionLine {
  std::string key, kind, document, customer, movement;
  std::optional<vb::DateTime> settled;
  std::optional<vb::Currency> base, rate, value;
};
// The workstation's movement lines of the seller, by settlement date.
std::vector<CommissionLine> commission_lines(const std::string& seller,
                                             const std::string& workstation);
// Deletes the workstation's lines of those keys, all or none.
void delete_commission_lines(const std::vector<std::string>& keys, const std::string& workstation);

struct CustomerEntry {
  std::string code, name;
};
std::optional<CustomerEntry> customer_entry(const std::string& key);

}  // namespace finance::commissions
