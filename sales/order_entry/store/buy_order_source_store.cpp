#include "sales/order_entry/store/buy_order_source_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/db/connection.h"

namespace sales::order_entry {
namespace {

double number_at(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

}  // namespace

std::string buying_branch_cnpj(db::Connection& buying, const std::string& site) {
  db::Recordset rs =
      buying.open("SELECT site_docu_01 FROM Site WHERE site_site = $1 ORDER BY site_pkey LIMIT 1",
                  {db::Value(site)});
  return rs.EOF_() ? std::string() : Marn_Generic::OnlyDigits(rs.Fields(0).Value());
}

std::string customer_of_cnpj(const std::string& digits) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cust_pkey FROM Customer WHERE dbo.Fc_QIX_Pegar_Numeros(cust_docu_01::text) = $1"
      " ORDER BY cust_pkey LIMIT 1",
      {db::Value(digits)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::vector<BuyOrderLine> open_buy_order_lines(db::Connection& buying,
                                               const std::string& buy_order_key) {
  // The sequence orders as a number where it is one, so item 10 follows item 9.
  db::Recordset rs = buying.open(
      "SELECT prod_bar__code, prod_desc, ISNULL(buoi_qty, 0) - (ISNULL(buoi_deli_qty, 0) +"
      " ISNULL(buoi_canc_qty, 0)), buoi_sequ, seli_deli_date, seli_cust_invo, vivi_docu_numb,"
      " cust_code, cust_alia"
      " FROM Buy_Order_Iten INNER JOIN Buy_Order ON buoi_buyo_fkey = buyo_pkey"
      " INNER JOIN Sell_Order_Iten ON buoi_seli_fkey = seli_pkey"
      " INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
      " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
      " INNER JOIN Product ON buoi_prod_fkey = prod_pkey"
      " WHERE buyo_pkey = $1 AND ISNULL(buoi_qty, 0) - (ISNULL(buoi_deli_qty, 0) +"
      " ISNULL(buoi_canc_qty, 0)) > 0"
      " ORDER BY CASE WHEN buoi_sequ::text ~ '^[0-9]{1,18}$' THEN buoi_sequ::text::bigint END"
      " NULLS LAST, buoi_sequ, buoi_pkey",
      {db::Value(buy_order_key)});
  std::vector<BuyOrderLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    BuyOrderLine l;
    l.product_code = core::trimmed(rs, 0);
    l.product_desc = core::trimmed(rs, 1);
    l.remaining = number_at(rs, 2);
    l.sequence = core::trimmed(rs, 3);
    const db::Value delivery = rs.Fields(4).Value();
    if (!delivery.is_null()) l.delivery = delivery.to_date();
    l.customer_order = core::trimmed(rs, 5);
    l.order_number = core::trimmed(rs, 6);
    l.customer_code = core::trimmed(rs, 7);
    l.customer_alias = core::trimmed(rs, 8);
    out.push_back(std::move(l));
  }
  return out;
}

BranchSaleProduct product_for_branch_sale(const std::string& code) {
  db::Recordset rs = Session().Connection().open(
      "SELECT prod_pkey, prod_sell_pric4, prod_buy__pric FROM Product WHERE prod_bar__code = $1"
      " ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), number_at(rs, 1), number_at(rs, 2)};
}

}  // namespace sales::order_entry
