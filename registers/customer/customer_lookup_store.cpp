#include "registers/customer/customer_lookup_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace registers::customer_lookups {

namespace {

int whole(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return 0;
  return static_cast<int>(v.to_double());
}

}  // namespace

std::optional<CodeAndName> code_and_name(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cust_code, cust_desc FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CodeAndName{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

std::string alias(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cust_alia FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::optional<TaxRegime> tax_regime(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT cust_retem_issqn, cust_simples_nacional FROM Customer WHERE cust_pkey = $1::citext",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return TaxRegime{core::flag(rs, 0), core::flag(rs, 1)};
}

bool final_consumer(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cust_consumidor_final FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return false;
  const db::Value v = rs.Fields(0).Value();
  return !v.is_null() && !v.is_empty() && v.to_bool();
}

std::optional<PriceListTerms> price_list_terms(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(cust_consumidor_final, 0), btrim(COALESCE(cust_stat, '')),"
      " COALESCE(cust_lista_padrao, 0), COALESCE(cuty_lista_padrao, 0)"
      " FROM Customer INNER JOIN Customer_Type ON cust_cuty_fkey = cuty_pkey"
      " WHERE cust_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return PriceListTerms{.final_consumer = whole(rs.Fields(0).Value()) != 0,
                        .state = rs.Fields(1).Value().text_or_empty(),
                        .own_list = whole(rs.Fields(2).Value()),
                        .type_list = whole(rs.Fields(3).Value())};
}

bool has_contract_price(const std::string& customer_key, const std::string& product_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT trunc(COALESCE(cupr_pric, 0), 2) FROM Customer_Price"
      " WHERE cupr_prod_fkey = $1 AND cupr_cust_fkey = $2 ORDER BY cupr_pkey DESC LIMIT 1",
      {db::Value(product_key), db::Value(customer_key)});
  return !rs.EOF_() && rs.Fields(0).Value().to_double() > 0;
}

}  // namespace registers::customer_lookups
