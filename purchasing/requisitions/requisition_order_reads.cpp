// What a purchase order made from requisitions reads of them.
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/requisition_store.h"

namespace purchasing::requisition_store {

namespace {

db::Value key_array(const std::vector<std::string>& keys) {
  return db::Value(core::text_array(keys));
}

double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

}  // namespace

std::vector<OrderLine> order_lines(db::Connection& conn, const std::vector<std::string>& keys) {
  std::vector<OrderLine> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn.open(
      "SELECT r.requ_pkey, r.requ_prod_fkey, r.requ_qtde, r.requ_data_esperada, r.requ_memo,"
      " r.requ_proj_id::text, u.cuse_alia, p.prod_peso_liquido, last.buoi_unit_pric,"
      " last.buoi_tax2_valu, last.buoi_tax1_rate, last.buoi_tax1_redu"
      " FROM unnest($1::citext[]) WITH ORDINALITY AS k(key, n)"
      " JOIN Requisition r ON r.requ_pkey = k.key JOIN Product p ON p.prod_pkey = r.requ_prod_fkey"
      " LEFT JOIN VOQ_User u ON u.cuse_pkey = r.requ_cuse_fkey"
      " LEFT JOIN LATERAL (SELECT i.buoi_unit_pric, i.buoi_tax2_valu, i.buoi_tax1_rate,"
      " i.buoi_tax1_redu FROM Buy_Order_Iten i JOIN Buy_Order o ON o.buyo_pkey ="
      " i.buoi_buyo_fkey JOIN Distributor d ON d.dist_pkey = o.buyo_dist_fkey WHERE"
      " i.buoi_prod_fkey = r.requ_prod_fkey ORDER BY o.buyo_regi_date DESC NULLS LAST,"
      " i.buoi_pkey DESC LIMIT 1) last ON true ORDER BY k.n",
      {key_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    OrderLine l;
    l.key = core::trimmed(rs, 0);
    l.product = core::trimmed(rs, 1);
    const db::Value qty = rs.Fields(2).Value();
    l.quantity = qty.is_null() ? vb::Currency() : qty.to_currency();
    const db::Value expected = rs.Fields(3).Value();
    if (!expected.is_null()) l.expected = expected.to_date();
    l.memo = core::trimmed(rs, 4);
    l.project = core::trimmed(rs, 5);
    l.user_alias = core::trimmed(rs, 6);
    l.weight = number(rs, 7);
    l.last_price = number(rs, 8);
    l.last_ipi = number(rs, 9);
    l.last_icms = number(rs, 10);
    l.last_reduction = number(rs, 11);
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<OrderShare> order_shares(db::Connection& conn, const std::vector<std::string>& keys) {
  std::vector<OrderShare> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn.open(
      "SELECT z.acco, a.acco_classificacao, a.acco_desc, ROUND(z.weight / NULLIF(sum(z.weight)"
      " OVER (), 0) * 100.0, 2) AS percent FROM (SELECT s.rqacc_acco_fkey AS acco,"
      " sum(COALESCE(r.requ_qtde, 0) * COALESCE(s.rqacc_percent, 0)) AS weight FROM"
      " Requisition_Account s JOIN Requisition r ON r.requ_pkey = s.rqacc_requ_fkey WHERE"
      " s.rqacc_requ_fkey = ANY ($1::citext[]) GROUP BY s.rqacc_acco_fkey) z LEFT JOIN Account a"
      " ON a.acco_pkey = z.acco ORDER BY percent, z.acco",
      {key_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value percent = rs.Fields(3).Value();
    if (percent.is_null()) return {};  // every share weighs nothing
    out.push_back(
        {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2), percent.to_currency()});
  }
  return out;
}

}  // namespace purchasing::requisition_store
