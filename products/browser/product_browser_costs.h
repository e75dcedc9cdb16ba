// The look-ups behind the browser's computed columns, each read for a whole list of products
// in one statement (the product keys bound as one packed parameter): the unit cost of the
// last purchase entry, the price of the last priced quotation and the last sale.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace products::browser {

// The unit cost (`fiit_unit_cust`, null as 0) of each product's most recent entry under a
// purchase movement type, by `fiin_date`; a product without one is absent.
std::map<std::string, vb::Currency> last_entry_costs(const std::vector<std::string>& keys);
// The installations that cost from the kardex: the cost of each product's latest entry row
// whose movement type the setting "TROSKANE_MOTY_ULT_CUSTO_KARDEX" lists (separated by "|",
// each key as written), in the warehouse when one is given, cut to two decimals.
std::map<std::string, vb::Currency> last_kardex_entry_costs(const std::vector<std::string>& keys,
                                                            const std::string& warehouse);

// The unit price of each product's most recent quotation priced above 0: the latest calendar
// day of `proq_data_cotacao`, then the highest `proq_id`; absent without one.
std::map<std::string, vb::Currency> last_quotation_prices(const std::vector<std::string>& keys);

// The most recent authorised sale (status '4', sale movement type) of each product: its date
// and trimmed number (empty when the document has none); absent when never sold.
struct LastSale {
  vb::DateTime date;
  std::string number;
};
std::map<std::string, LastSale> last_sales(const std::vector<std::string>& keys);

// The average cost of each product's latest kardex row in any warehouse (by date, then
// order), for a grid listed over every warehouse; absent without a kardex row.
std::map<std::string, vb::Currency> latest_average_costs(const std::vector<std::string>& keys);

}  // namespace products::browser
