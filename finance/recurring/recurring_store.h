// The store of repeatable title templates (`Pre_Account` and their cost-centre shares in
// `Pre_Account_Account`) and of the titles their runs make: a template is saved whole in one
// transaction; a title is made once per template and month, in the transaction that writes it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::recurring {

struct Share {
  std::string account;  // `acco_pkey`
  std::string description;
  vb::Currency percent;
};

struct Template {
  std::string key;         // empty: a new template
  std::string tipo = "P";  // "P" payable, "R" receivable
  std::string party;       // supplier or customer key
  std::string description;
  std::string document;
  std::string bearer_bank;  // keys; empty: none
  std::string settle_bank;
  std::string cash_flow;
  std::string position;
  std::string payment_type;
  int issue_day = 0;  // 0: the day the run makes the title
  int due_day = 0;
  std::string due_type = "D";  // "D" day of the month, "U" working days
  bool due_weekend = false;
  vb::Currency value;
  std::string site;
  std::vector<Share> shares;
};

std::optional<Template> load_template(const std::string& key);
// Inserts (a new key from the server) or updates the template and replaces its shares, all in
// one transaction; the key.
std::string save_template(const Template& t);

struct Choice {
  std::string key;
  std::string code;
  std::string name;
};
std::vector<Choice> positions();
std::vector<Choice> payment_types();
// The first cost centre marked default, as a share of 100 %.
std::optional<Share> default_share();
// Names of a row, empty when there is none: a bank, a cash-flow class of the nature ('D' or
// 'I'), a supplier (`dist_desc`) or a customer (`cust_alia`).
std::string bank_name(const std::string& key);
std::string cash_flow_name(const std::string& key, const std::string& nature);
std::string supplier_name(const std::string& key);
std::string customer_alias(const std::string& key);
std::string bank_code(const std::string& key);
std::string cash_flow_code(const std::string& key);

enum class RunOutcome { Created, AlreadyMade, Missing, Failed };
// Makes the template's title for the month of `month` (its first day), unless that month's
// title was made already; a refused title leaves nothing behind.
RunOutcome generate(const std::string& template_key, const vb::DateTime& month);

}  // namespace finance::recurring
