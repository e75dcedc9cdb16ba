// The ICMS figures of one outgoing document for the accounting export: its items with their
// IPI parts, and its summary per ICMS rate with the amounts scaled by the document's net
// factor (1 less its discount share). Computed per call, for the caller alone.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace exports::invoices {

struct AliqItem {
  std::string desc, fisc_clas;
  double rate = 0, redu = 0, ipi_rate = 0;
  double base_ipi = 0;    // the amount when the IPI rate is above 0
  double isento_ipi = 0;  // the amount when the IPI rate is 0
};

struct IcmsRateRow {
  double rate = 0;
  double redu = 0;  // the largest base reduction of the rate's items (0 for rate 0)
  double total_prod = 0, base_icm = 0, valor_icm = 0, isento_icm = 0, base_ipi_prod = 0;
  double isento_pis = 0;
};

struct ProductsIcms {
  std::vector<AliqItem> items;    // by ICMS rate, then sequence
  std::vector<IcmsRateRow> rows;  // by reduction, largest first, then rate
};

// The net factor of a document: 1 − discount / products, or 1 when the products are not above 0.
double net_factor(double discount, double products);

// Nothing in `rows` when the document has no items.
ProductsIcms products_icms(db::Connection& conn, const std::string& fiou_pkey, double factor);

// The ICMS figures of one rate group of a document's items (sorted by ICMS rate), as the
// accounting files of outgoing (`Calculate`) and incoming documents (`Calculate_Entrada`) sum
// them: from `next` on, every item of the first item's rate; `next` is left on the first item
// of the next rate. `discount` is the document's discount share (0.05 for 5 %).
struct GroupItem {
  double rate = 0, redu = 0, ipi_rate = 0, ipi_redu = 0;
  double gross = 0;   // quantity × unit price
  double exempt = 0;  // the item's exempt amount
};
struct GroupFigures {
  double rate = 0;
  double total = 0;  // the group's net amount
  double base = 0, value = 0, exempt = 0;
  double kept_share = 0;    // 100 − the base reduction of the last taxed item
  double net_with_ipi = 0;  // the net amount, with the IPI for CFOP 5.32 and 6.32
};
GroupFigures Calculate(const std::vector<GroupItem>& items, std::size_t& next,
                       const std::string& cfop, double discount);
inline GroupFigures Calculate_Entrada(const std::vector<GroupItem>& items, std::size_t& next,
                                      const std::string& cfop, double discount) {
  return Calculate(items, next, cfop, discount);
}

}  // namespace exports::invoices
