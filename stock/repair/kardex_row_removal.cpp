#include "stock/repair/kardex_row_removal.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/dates.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

bool remove_kardex_row(const std::string& kard_pkey) {
  if (kard_pkey.empty() || kard_pkey.find_first_not_of("0123456789") != std::string::npos)
    return false;
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT kard_data, kard_prod_fkey, kard_almx_fkey FROM Kardex WHERE kard_pkey = $1::bigint",
      {kard_pkey});
  if (rs.EOF_()) return false;
  const vb::DateTime from = vb::DateAdd("d", -1, rs.Fields("kard_data").Value().to_date());
  const std::string product = core::trimmed(rs, "kard_prod_fkey");
  const std::string warehouse = core::trimmed(rs, "kard_almx_fkey");
  conn.execute("DELETE FROM Kardex WHERE kard_pkey = $1::bigint", {kard_pkey});
  Cls_Stock().Recalculate_Kardex(product, from, warehouse);
  return true;
}

}  // namespace stock
