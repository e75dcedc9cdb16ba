#include "sales/order_entry/store/price_formation_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace sales::order_entry {
namespace {

db::Connection& conn() { return Session().Connection(); }

double number_at(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

}  // namespace

std::optional<std::string> named_list_name(int list) {
  db::Recordset rs = conn().open("SELECT prolp_nome FROM Produto_Lista_Preco WHERE prolp_id = $1",
                                 {db::Value(list)});
  if (rs.EOF_()) return std::nullopt;
  return core::trimmed(rs, 0);
}

double increment_factor(int id) {
  db::Recordset rs =
      conn().open("SELECT ftinc_fator FROM Fator_Incremento WHERE ftinc_id = $1", {db::Value(id)});
  return rs.EOF_() ? 0 : number_at(rs, 0);
}

std::optional<QuotedCost> latest_quotation(const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT proq_unit_pric, proq_ipi FROM Product_Quotation WHERE proq_prod_fkey = $1 AND"
      " proq_unit_pric > 0 ORDER BY CAST(proq_data_cotacao AS DATE) DESC NULLS LAST,"
      " proq_unit_pric ASC, proq_pkey LIMIT 1",
      {db::Value(product_key)});
  if (rs.EOF_()) return std::nullopt;
  return QuotedCost{number_at(rs, 0), number_at(rs, 1)};
}

double extension_purchase_ipi(const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT prext_numeric_01 FROM Product_Extensao WHERE prext_prod_fkey = $1"
      " ORDER BY prext_pkey LIMIT 1",
      {db::Value(product_key)});
  return rs.EOF_() ? 0 : number_at(rs, 0);
}

PricingParty pricing_customer(const std::string& customer_key) {
  db::Recordset rs =
      conn().open("SELECT cust_stat, cust_consumidor_final FROM Customer WHERE cust_pkey = $1",
                  {db::Value(customer_key)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::flag(rs, 1)};
}

std::string site_state(const std::string& site) {
  db::Recordset rs =
      conn().open("SELECT site_stat FROM Site WHERE site_site = $1 ORDER BY site_pkey LIMIT 1",
                  {db::Value(site)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

TolvaProduct tolva_product(const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT prod_trib_situ_a, ISNULL(fal3_joke_numeric_02, 0) FROM Product LEFT JOIN FamilyL3"
      " ON prod_fal3_fkey = fal3_pkey WHERE prod_pkey = $1",
      {db::Value(product_key)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), number_at(rs, 1)};
}

TolvaSale tolva_sale(const std::string& customer_key, const std::string& movement_key,
                     const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT (SELECT cust_stat FROM Customer WHERE cust_pkey = $1),"
      " (SELECT cust_coun FROM Customer WHERE cust_pkey = $1),"
      " (SELECT cust_consumidor_final FROM Customer WHERE cust_pkey = $1),"
      " (SELECT moty_ipi_base_icms FROM Moviment_Type WHERE moty_pkey = $2),"
      " (SELECT prod_defa_tax2 FROM Product WHERE prod_pkey = $3)",
      {db::Value(customer_key), db::Value(movement_key), db::Value(product_key)});
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), core::flag(rs, 2), core::flag(rs, 3),
          number_at(rs, 4)};
}

bool user_in_group(const std::string& user_key, const std::string& group_code) {
  if (group_code.empty()) return false;
  return !conn()
              .open(
                  "SELECT 1 FROM VOQ_Users_Groups WHERE cusg_cuse_fkey = $1 AND"
                  " cusg_cgrp_fkey = $2",
                  {db::Value(user_key), db::Value(group_code)})
              .EOF_();
}

}  // namespace sales::order_entry
