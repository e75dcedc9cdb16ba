/*
 * Reads the units of measure and the product types in description order and turns each row into a
 * key and a display text, through one reader that both lists share.
 */
#include "analytics/report_selection/stock_report_store.h"

#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"

namespace analytics::report_selection::stock_report {

namespace {

Entries entries(const char* statement) {
  Entries out;
  // The key is repeated inside the text: key "KG" with description "Quilo" gives "KG - Quilo".
  for (db::Recordset rs = Marn_Generic::ExecuteSQL(statement); !rs.EOF_(); rs.MoveNext())
    out.emplace_back(core::trimmed(rs, 0), core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1));
  return out;
}

}  // namespace

Entries unit_entries() {
  return entries("SELECT unme_pkey, unme_desc FROM Unit_Measure ORDER BY unme_desc, unme_pkey");
}

Entries product_type_entries() {
  return entries("SELECT tipr_code, tipr_desc FROM Product_Type ORDER BY tipr_desc, tipr_code");
}

}  // namespace analytics::report_selection::stock_report
