#include "purchasing/inbound/form_store/cte_reference_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace purchasing::inbound::form_store {
namespace {

std::optional<FoundDocument> found(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  FoundDocument d;
  d.key = core::trimmed(rs, 0);
  d.name = core::trimmed(rs, 1);
  const db::Value date = rs.Fields(2).Value();
  if (!date.is_null()) d.date = date.to_date();
  const db::Value total = rs.Fields(3).Value();
  if (!total.is_null()) d.total = total.to_currency();
  return d;
}

}  // namespace

std::optional<FoundDocument> own_invoice(const std::string& serie, const std::string& numero) {
  return found(Session().Connection().open(
      "SELECT fiou_pkey, fiou_cust_desc, fiou_date, fiou_valu FROM Fiscal_Document_Out"
      " WHERE fiou_seri = $1 AND fiou_docu_numb = $2 ORDER BY fiou_pkey LIMIT 1",
      {db::Value(serie), db::Value(numero)}));
}

std::optional<FoundDocument> issued_inbound(bool customer, const std::string& issuer_key,
                                            const std::string& serie, const std::string& numero) {
  return found(Session().Connection().open(
      std::string("SELECT f.fiin_pkey, ") + (customer ? "c.cust_desc" : "d.dist_desc") +
          ", f.fiin_date, f.fiin_valu FROM Fiscal_Document_In f"
          " LEFT JOIN Distributor d ON f.fiin_dist_fkey = d.dist_pkey"
          " LEFT JOIN Customer c ON f.fiin_cust_fkey = c.cust_pkey WHERE " +
          (customer ? "f.fiin_cust_fkey" : "f.fiin_dist_fkey") +
          " = $1 AND ($2 = '' OR f.fiin_type = $2) AND f.fiin_code = $3"
          " ORDER BY f.fiin_pkey LIMIT 1",
      {db::Value(issuer_key), db::Value(vb::Trim(serie)), db::Value(numero)}));
}

}  // namespace purchasing::inbound::form_store
