// The imports of the branch price lists from a ";"-separated text file: the base import (the
// price of list 6 and one base price per branch, lists 5 to 1 derived by markups) and the
// per-branch import (all six prices of the numbered lists and of each branch's lists). Each
// runs as one transaction: a bad line or a failing statement leaves every price and list as
// it was. The branch lists are rebuilt under their old numbers and other named lists are kept,
// so documents and customers pointing to a list keep their meaning. Nothing is asked or shown
// while the transaction is open; codes of no product are returned for the caller to report.
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/currency.h"

namespace sales::price_lists {

// A line the import cannot take; what() names the line.
class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every ";" separates; no quoting.
std::vector<std::string> split_fields(std::string_view line);
// A price cell of the 0-based line `line` and the 1-based field `field`: "R$" removed (that case
// only), then digits whose right-most "," or "." is the decimal mark, the other one grouping
// the thousands. An empty cell, a negative price or one that is no such number raises
// ImportError naming the line and column.
vb::Currency price_cell(const std::string& cell, size_t line, int field);

// The descriptions of numbered lists 1 to 6 (index 0 is list 1), as the list combo shows them.
using ListDescriptions = std::array<std::string, 6>;
// Told of each step: the status text, the progress value and its maximum.
using Progress = std::function<void(const std::string& status, int value, int maximum)>;

struct ImportResult {
  std::vector<std::string> unknown_codes;  // first field of lines whose product was not found
};

// The per-branch import: branches 007, 006, 005, 004, 008 and 009 with six lists each.
ImportResult import_branch_lists(const std::vector<std::string>& lines,
                                 const ListDescriptions& descriptions, const Progress& progress);

// The base import: branches 007, 006, 005, 004 and 001; `markups[k - 1]` raises list 6 to
// list k.
ImportResult import_base_lists(const std::vector<std::string>& lines,
                               const ListDescriptions& descriptions,
                               const std::array<vb::Currency, 5>& markups,
                               const Progress& progress);

}  // namespace sales::price_lists
