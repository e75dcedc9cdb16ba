// The store of one customer's financial position: its receivables under the screen's filters,
// one row per title however many sales orders its document invoiced. Nothing is written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::reports {

// The columns a range or an order may name; the screen picks among these only.
enum class TitleColumn { DueDate, IssueDate, Document, Customer, Nominal, Net, Paid };
enum class TitleState { All, Open, Settled };

struct PositionFilter {
  std::string customer;
  std::optional<std::string> document;   // contained anywhere in the document number
  std::optional<std::string> order;      // contained in a linked sales order's number
  std::optional<vb::DateTime> due_from;  // with due_to: whole days, both included
  std::optional<vb::DateTime> due_to;
  std::optional<TitleColumn> range_column;  // value ± variation, both included
  vb::Currency value;
  vb::Currency variation;
  TitleState state = TitleState::All;
  TitleColumn order_by = TitleColumn::DueDate;
  bool descending = false;
};

struct PositionTitle {
  vb::DateTime issued;
  vb::DateTime due;
  std::string document;
  std::string customer;
  vb::Currency nominal;
  vb::Currency net;
  vb::Currency paid;
  std::string key;
};

std::vector<PositionTitle> customer_titles(const PositionFilter& filter);

struct CustomerHeader {
  std::string code;
  std::string name;
  std::string alias;
};
std::optional<CustomerHeader> customer_header(const std::string& key);

}  // namespace finance::reports
