// What production orders still need of their components: the need is exploded into the
// session's own work rows (the direct components of the orders, or the components at the
// bottom of their technical sheets) and set against stock, production in progress, open
// purchases and awaiting requisitions, with the shortage and a proposed quantity to
// requisition.
#pragma once

#include <string>
#include <vector>

namespace production::capacity_need {

// Replaces the session's work rows with the need of the orders, in one transaction.
void explode(const std::vector<std::string>& orders, bool recursive);

struct Options {
  int structure = 0;            // 0 all, 1 only without a technical sheet, 2 only with one
  bool split_services = false;  // a service once per work row, with its origin
};

struct NeedRow {
  std::string product, code, desc, unit, memo, family1, family2, family3;
  bool service = false;
  double required = 0, physical_less_programmed = 0, available_adjusted = 0, ordered = 0,
         in_production = 0, requisitioned = 0, shortage = 0, to_requisition = 0, available = 0,
         reserved = 0, physical = 0;
};
// The need of the session's work rows, by product description.
std::vector<NeedRow> need(const Options& options);

// The order numbers joined by " / ", in the order given (an unknown order gives "").
std::string order_numbers(const std::vector<std::string>& orders);
// The first project of the orders, as (key, name); empty when none has one.
std::pair<std::string, std::string> project_of(const std::vector<std::string>& orders);

}  // namespace production::capacity_need
