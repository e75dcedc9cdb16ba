#include "sales/order_release/release_request_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace sales::order_release {
namespace {

db::Connection& conn() { return Session().Connection(); }

// A number as the data page shows it: its plain text, without thousands marks; a null is empty.
std::string plain(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? std::string() : vb::Trim(vb::CStr(vb::Variant(v.to_double())));
}

double number(const db::Recordset& rs, int field) { return rs.Fields(field).Value().to_double(); }

}  // namespace

std::optional<ReleaseRequest> release_request(long request_id) {
  db::Recordset rs = conn().open(
      "SELECT solbp_vivi_fkey, solbp_observacoes_nota, solbp_observacoes_internas,"
      " solbp_observacoes, solbp_peso_bruto, solbp_peso_liquido, solbp_quantidade,"
      " solbp_numeros, solbp_especie FROM Solicitacao_Liberacao WHERE solbp_id = $1",
      {db::Value(static_cast<std::int64_t>(request_id))});
  if (rs.EOF_()) return std::nullopt;
  ReleaseRequest r;
  r.order_key = core::trimmed(rs, 0);
  r.memo_invoice = core::trimmed(rs, 1);
  r.memo_internal = core::trimmed(rs, 2);
  r.memo = core::trimmed(rs, 3);
  r.gross_weight = plain(rs, 4);
  r.net_weight = plain(rs, 5);
  r.volumes = plain(rs, 6);
  r.numbers = core::trimmed(rs, 7);
  r.kind = core::trimmed(rs, 8);
  return r;
}

std::optional<RequestOrder> request_order(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT vivi_docu_numb, cust_code, cust_alia FROM Sell_Order JOIN Customer ON"
      " vivi_cust_fkey = cust_pkey WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return RequestOrder{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

std::vector<RequestLine> request_items(long request_id) {
  db::Recordset rs = conn().open(
      "SELECT btrim(seli_prod_bar__code), seli_prod_desc, seli_prod_unit, almx_desc, solbi_qtde"
      " FROM Solicitacao_Liberacao JOIN Solicitacao_Liberacao_Itens ON solbi_solbp_fkey ="
      " solbp_pkey JOIN Sell_Order_Iten ON solbi_seli_fkey = seli_pkey LEFT JOIN Almoxarifados"
      " ON seli_almx_fkey = almx_pkey WHERE solbp_id = $1"
      " ORDER BY seli_orde, seli_pkey",
      {db::Value(static_cast<std::int64_t>(request_id))});
  std::vector<RequestLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    RequestLine l{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                  core::text_of(rs, 3)};
    l.quantity = number(rs, 4);
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<RequestLine> request_order_items(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(seli_prod_bar__code), seli_prod_desc, seli_prod_unit, almx_desc, seli_qty,"
      " seli_qty_faturado, seli_qty_cancelado, COALESCE(seli_qty, 0) -"
      " (COALESCE(seli_qty_faturado, 0) + COALESCE(seli_qty_cancelado, 0)) FROM Sell_Order_Iten"
      " LEFT JOIN Almoxarifados ON seli_almx_fkey = almx_pkey WHERE seli_vivi_fkey = $1"
      " ORDER BY seli_orde, seli_pkey",
      {db::Value(vivi_pkey)});
  std::vector<RequestLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    RequestLine l{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                  core::text_of(rs, 3)};
    l.quantity = number(rs, 4);
    l.invoiced = number(rs, 5);
    l.cancelled = number(rs, 6);
    l.pending = number(rs, 7);
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace sales::order_release
