// The statements of the monthly billing pivots: one grouped read of the outgoing document items
// per pivot (one record per group and month), and the stock balance of the product pivots'
// rows in one read. The caller's filter is a condition over the tables every pivot joins (the
// item, the document as Fiou with its extension, the movement type, the product, the customer,
// the manufacturer), with its values bound as parameters numbered from $1.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace analytics::pivots {

// A condition without the word WHERE, its values bound to $1, $2 ... in order; empty admits
// every item.
struct Filter {
  std::string text;
  std::vector<db::Value> params;
};

// What a pivot groups the items by.
enum class Grouping {
  ProductValue,
  ProductQuantity,
  Customer,
  Manufacturer,
  ProductType,
  Family,
  City,
  State,
  DocumentSeller,
  CustomerSeller,
  Region,
  Carrier,
  LineOfBusiness,
};

struct PivotSource {
  Grouping grouping = Grouping::ProductValue;
  int family_level = 3;           // Family: 1, 2 or 3 (any other value reads level 3)
  bool replacement_cost = false;  // Family: quantity times the product's replacement cost
};

// Columns: Ano, Mes (integers), row_key (text), f0 .. f<k-1> (the group's texts, as many as the
// pivot shows in front of its months), measure (the month's amount or quantity). Ordered so
// that the records of one group follow each other, groups by the pivot's order, then year
// and month.
db::Recordset open_pivot(db::Connection& conn, const PivotSource& source, const Filter& filter);
// How many f columns open_pivot gives for the grouping.
int text_fields(Grouping grouping);

// The billing of chosen manufacturers, direct (the item's product is theirs, as the filter with
// the manufacturer condition admits it) and indirect (the item's product is assembled with a
// component of theirs, as the filter without it admits it; counted once for a manufacturer
// whose own product it is).
struct MakerFilters {
  Filter with_makers;
  Filter without_makers;
  std::vector<std::string> makers;
};
// As open_pivot for the manufacturers (f0 code, f1 description), with a further column tax:
// the month's ICMS, PIS and COFINS. Ordered by description, key, year and month.
db::Recordset open_makers_pivot(db::Connection& conn, const MakerFilters& filters);
// One record per item counted for a manufacturer, by issue date and number, its columns
// captioned as the list shows them.
db::Recordset open_makers_items(db::Connection& conn, const MakerFilters& filters);

// The billing summary by NCM and CFOP: the outgoing items the filter admits, labelled with the
// alias of their document's branch, beside the items of inbound documents of a return
// movement type entered from `first` to `last` (whole days), labelled "De Terceiros"; the NCMs
// listed in `excluded` (dots ignored) left out of both. Columns "Formulário De", "NCM",
// "CFOP", "Total Produto", "Total ICMS", "Total ICMS-ST", "Total IPI", "Total PIS",
// "Total COFINS"; by NCM and CFOP.
db::Recordset open_ncm_cfop(db::Connection& conn, const Filter& filter, vb::DateTime first,
                            vb::DateTime last, const std::vector<std::string>& excluded);

// The latest where-am-I note (CRM event of category 'AAA') of each user bound to an active
// employee, most recent first: columns crmf_data_inicio, cuse_alia, crmf_memo, crmf_pkey. Of
// two notes of one instant, the one of the lower key.
db::Recordset open_where_am_i(db::Connection& conn);

// The free plus reserved stock of each product in the warehouse; columns k (the product key
// as given) and qty, one record per key.
db::Recordset stock_balances(db::Connection& conn, const std::vector<std::string>& product_keys,
                             const std::string& warehouse);

}  // namespace analytics::pivots
