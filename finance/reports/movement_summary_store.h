// The store of the financial movement summary: the movements recorded on the titles of one
// nature under the summary's filters, in one statement with every typed value bound, and the
// lists its combos and pickers offer. It only reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::reports {

struct MovementFilter {
  bool payables = true;
  std::optional<vb::DateTime> from;  // with `to`: whole days, both included
  vb::DateTime to;
  std::optional<vb::Currency> low;  // value range, both bounds included
  std::optional<vb::Currency> high;
  std::vector<std::string> parties;
  std::vector<std::string> codes;
  std::vector<std::string> cash_flows;
  std::optional<std::string> position;  // "" for titles without a position
  std::string document;                 // contained in the document number, taken literally
  std::string bank_account;
  std::string order = "Val";  // one of the summary's sort columns
  bool descending = false;
};

struct MovementRow {
  std::string document;
  std::optional<vb::DateTime> due;
  std::string party;
  std::optional<vb::DateTime> moved;
  std::string code;
  bool settles = false;
  bool reverses = false;
  std::string description;
  vb::Currency value;
  std::string title;
  std::string movement;
  std::optional<vb::DateTime> statement;
  std::string bank;
  std::string account;
};

std::vector<MovementRow> movements(const MovementFilter& filter);

struct Entry {
  std::string key;
  std::string code;
  std::string label;
};
std::vector<Entry> positions_by_name();
std::vector<Entry> bank_accounts();
// The settlement codes, or with `reversals` the reversal codes.
std::vector<Entry> settlement_codes(bool reversals);

}  // namespace finance::reports
