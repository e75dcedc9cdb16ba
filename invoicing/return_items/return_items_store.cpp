#include "invoicing/return_items/return_items_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"

namespace invoicing::return_items {

const char* const kPendingItemsSql =
    "SELECT btrim(prod_bar__code), prod_desc, prod_unit, p.fiot_pkey, p.fiot_qty -"
    " COALESCE(r.returned, 0) AS pending FROM Fiscal_Document_Out_Item AS p"
    " INNER JOIN Product ON p.fiot_prod_fkey = prod_pkey"
    " LEFT JOIN LATERAL (SELECT SUM(i.fiot_qty) AS returned FROM Fiscal_Document_Out_Item AS i"
    " INNER JOIN Fiscal_Document_Out AS d ON i.fiot_fiou_fkey = d.fiou_pkey"
    " WHERE i.fiot_retorno_remessa_fiot_fkey = p.fiot_pkey AND d.fiou_stat <> '6') AS r ON true"
    " WHERE p.fiot_fiou_fkey = $1 AND p.fiot_qty - COALESCE(r.returned, 0) > 0"
    " ORDER BY p.fiot_pkey";

std::vector<PendingItem> pending_items(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(kPendingItemsSql, {db::Value(fiou_pkey)});
  std::vector<PendingItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), rs.Fields(4).Value().to_currency()});
  }
  return out;
}

}  // namespace invoicing::return_items
