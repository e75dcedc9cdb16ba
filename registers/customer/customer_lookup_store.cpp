#include "registers/customer/customer_lookup_store.h"

#include <string_view>
#include <utility>

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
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

db::Connection::Read tax_regime_read(const std::string& key) {
  return {
      "SELECT cust_retem_issqn, cust_simples_nacional FROM Customer WHERE cust_pkey = $1::citext",
      {db::Value(key)}};
}

std::optional<TaxRegime> tax_regime(db::Connection& conn, const std::string& key) {
  const db::Connection::Read read = tax_regime_read(key);
  return tax_regime_of(conn.open(read.sql, read.params));
}

std::optional<TaxRegime> tax_regime_of(const db::Recordset& rs) {
  if (rs.EOF_()) return std::nullopt;
  return TaxRegime{core::flag(rs, 0), core::flag(rs, 1)};
}

db::Connection::Read final_consumer_read(const std::string& key) {
  return {"SELECT cust_consumidor_final FROM Customer WHERE cust_pkey = $1", {db::Value(key)}};
}

bool final_consumer(const std::string& key) {
  const db::Connection::Read read = final_consumer_read(key);
  return final_consumer_of(Session().Connection().open(read.sql, read.params));
}

bool final_consumer_of(const db::Recordset& rs) {
  if (rs.EOF_()) return false;
  const db::Value v = rs.Fields(0).Value();
  return !v.is_null() && !v.is_empty() && v.to_bool();
}

namespace {

// The customer's terms as price_list_terms reads them, brought by a join (`terms_found` NULL
// when there are none); {c} stands for the customer key's parameter.
constexpr const char* kTermsColumns =
    "t.terms_found, t.final_consumer, t.state, t.own_list, t.type_list";
constexpr const char* kTerms =
    "(SELECT 1 AS terms_found, COALESCE(cust_consumidor_final, 0) AS final_consumer,"
    " btrim(COALESCE(cust_stat, '')) AS state, COALESCE(cust_lista_padrao, 0) AS own_list,"
    " COALESCE(cuty_lista_padrao, 0) AS type_list"
    " FROM Customer INNER JOIN Customer_Type ON cust_cuty_fkey = cuty_pkey"
    " WHERE cust_pkey = {c} LIMIT 1) t";
// The latest contract price of product {p} for customer {c}, cut to two decimals.
constexpr const char* kContractOf =
    "(SELECT trunc(COALESCE(cupr_pric, 0), 2) FROM Customer_Price WHERE cupr_prod_fkey = {p}"
    " AND cupr_cust_fkey = {c} ORDER BY cupr_pkey DESC LIMIT 1) AS contract";

std::string with(std::string sql, std::string_view customer, std::string_view product = {}) {
  for (const auto& [mark, value] :
       {std::pair<std::string_view, std::string_view>{"{c}", customer},
        std::pair<std::string_view, std::string_view>{"{p}", product}}) {
    for (std::size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at))
      sql.replace(at, mark.size(), value);
  }
  return sql;
}

std::optional<PriceListTerms> terms_of(const db::Recordset& rs) {
  if (rs.EOF_() || rs.Fields("terms_found").Value().is_null()) return std::nullopt;
  return PriceListTerms{.final_consumer = whole(rs.Fields("final_consumer").Value()) != 0,
                        .state = rs.Fields("state").Value().text_or_empty(),
                        .own_list = whole(rs.Fields("own_list").Value()),
                        .type_list = whole(rs.Fields("type_list").Value())};
}

bool contract_of(const db::Recordset& rs) {
  if (rs.EOF_()) return false;
  const db::Value v = rs.Fields("contract").Value();
  return !v.is_null() && !v.is_empty() && v.to_double() > 0;
}

}  // namespace

std::optional<PriceListTerms> price_list_terms(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      std::string("SELECT ") + kTermsColumns + " FROM " + with(kTerms, "$1"), {db::Value(key)});
  return terms_of(rs);
}

std::string price_list_facts_columns(std::string_view customer, std::string_view product) {
  return with(kContractOf, customer, product) + ", " + kTermsColumns;
}

std::string price_list_terms_join(std::string_view customer) {
  return " LEFT JOIN " + with(kTerms, customer) + " ON true";
}

PriceListFacts price_list_facts_of(const db::Recordset& rs) {
  return {.contract_price = contract_of(rs), .terms = terms_of(rs)};
}

PriceListFacts price_list_facts(const std::string& customer_key, const std::string& product_key) {
  db::Recordset rs =
      Session().Connection().open("SELECT " + price_list_facts_columns("$1", "$2") +
                                      " FROM (SELECT 1) one" + price_list_terms_join("$1"),
                                  {db::Value(customer_key), db::Value(product_key)});
  return price_list_facts_of(rs);
}

PriceListFacts price_list_facts(const std::string& customer_key,
                                const std::vector<std::string>& product_keys,
                                std::vector<bool>& contract_prices) {
  contract_prices.assign(product_keys.size(), false);
  if (product_keys.empty()) return {.terms = price_list_terms(customer_key)};
  db::Recordset rs = Session().Connection().open(
      "SELECT k.ord, " + price_list_facts_columns("$1", "k.key") +
          " FROM unnest($2::citext[]) WITH ORDINALITY AS k (key, ord)" +
          price_list_terms_join("$1") + " ORDER BY k.ord",
      {db::Value(customer_key), db::Value(core::text_array(product_keys))});
  PriceListFacts facts{.terms = terms_of(rs)};
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto at = static_cast<std::size_t>(rs.Fields("ord").Value().to_double()) - 1;
    if (at < contract_prices.size()) contract_prices[at] = contract_of(rs);
  }
  return facts;
}

}  // namespace registers::customer_lookups
