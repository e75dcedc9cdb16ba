// What the status change of a service order reads and writes: the destinations allowed from a
// status, a status's rules, the order's figures, the group check, the new status with its CRM
// event, and the figures of the status SMS.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace services::console {

struct StatusRules {
  bool found = false;
  std::string desc;
  std::string group;  // osst_cgrp_fkey, trimmed
  std::string sms;    // osst_mensagem_sms, trimmed
  bool needs_receipt = false;
  bool product_out = false;
  bool product_in = false;
};
StatusRules status_rules(const std::string& status);

struct OrderFigures {
  bool found = false;
  std::string number, customer, status, type, product, serial, site, mobile, customer_alias;
  double total = 0;  // cut to 2 decimals
  long payables = 0;
};
OrderFigures order_figures(const std::string& order);

// (code - desc, code) of the statuses an order in `status` may move to, by description.
std::vector<std::pair<std::string, std::string>> destinations(const std::string& status);
bool user_in_group(const std::string& group, const std::string& user);

void write_status(const std::string& order, const std::string& status);

// The branch's alias and phone, trimmed.
std::pair<std::string, std::string> branch_alias_and_phone(const std::string& site);

}  // namespace services::console
