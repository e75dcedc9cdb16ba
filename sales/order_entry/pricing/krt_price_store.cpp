#include "sales/order_entry/pricing/krt_price_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace sales::krt {

std::vector<std::string> branch_movement_types(const std::string& branch, bool invoicing_types) {
  const std::string kind = invoicing_types ? "m.moty_gera_nota = 1" : "m.moty_venda = 1";
  db::Recordset rs = Session().Connection().open(
      "SELECT m.moty_code || ' - ' || COALESCE(m.moty_desc, '') FROM Moviment_Type m"
      " WHERE m.moty_stat = 0 AND m.moty_orc_pv = 1 AND " +
          kind +
          " AND (NOT EXISTS (SELECT 1 FROM Moviment_Type_Site s"
          " WHERE s.motys_moty_fkey = m.moty_pkey) OR EXISTS (SELECT 1 FROM Moviment_Type_Site s"
          " WHERE s.motys_moty_fkey = m.moty_pkey AND s.motys_site = $1))"
          " ORDER BY m.moty_desc, m.moty_pkey",
      {db::Value(branch)});
  std::vector<std::string> types;
  for (; !rs.EOF_(); rs.MoveNext()) types.push_back(rs.Fields(0).Value().text_or_empty());
  return types;
}

PageProduct page_product(const std::string& product_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT btrim(COALESCE(prod_bar__code, '')), COALESCE(prod_desc, '') FROM Product"
      " WHERE prod_pkey = $1",
      {db::Value(product_key)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()};
}

}  // namespace sales::krt
