// The manufacturer analysis of the start panel: for the listed manufacturers, the value of
// their own products sold (sales orders) or billed (issued invoices) in a period, the indirect
// value they earn as suppliers of components (each technical sheet's value sold, shared by the
// manufacturers in proportion to their part of the sheet's purchase cost), the purchases of
// their products, and on the billing side the import purchase orders per currency. One
// statement reads every manufacturer; a seller given narrows the sales to that seller's.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace analytics::start_panel {

inline constexpr const char* kNoMakers = "Relacione ao menos 1 fabricante para análise.";

struct MakerFigures {
  std::string key, caption;  // fact_pkey; code " - " description
  double direct = 0, indirect = 0, purchases = 0;
  double total() const { return direct + indirect; }
};

struct MakerPeriod {
  bool billing = false;  // issued invoices; otherwise sales orders
  vb::DateTime start, end;
  std::string seller;  // the orders' or invoices' seller; "" for all
};

// The listed manufacturers with a direct sale in the period, by description.
std::vector<MakerFigures> maker_figures(const std::vector<std::string>& keys,
                                        const MakerPeriod& period);

struct ImportOrders {
  std::string currency, description, symbol, maker;
  double total = 0;
};
// The import purchase orders of the period per currency and manufacturer, by currency.
std::vector<ImportOrders> import_orders(const std::vector<std::string>& keys, vb::DateTime start,
                                        vb::DateTime end);

}  // namespace analytics::start_panel
