#include "products/store/price_readjust_store.h"

#include <vector>

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"
#include "registers/movement_type/moviment_type_lookups.h"

namespace products {

db::Recordset kardex_movement_types() {
  return registers::stock_only_moviment_types(Session().Connection());
}

void write_readjusted_product(const ReadjustedProduct& product) {
  static constexpr const char* kMarkupColumns[4] = {"prod_gain_perc", "prod_gain_per2",
                                                    "prod_gain_per3", "prod_gain_per4"};
  std::string sets;
  std::vector<db::Value> params{db::Value(product.key)};
  const auto set = [&](const char* column, const std::optional<vb::Currency>& value) {
    if (!value) return;
    params.emplace_back(*value);
    sets +=
        (sets.empty() ? "" : ", ") + std::string(column) + " = $" + std::to_string(params.size());
  };
  set(product.imported ? "prod_cust_exte" : "prod_list_pric", product.base);
  set(product.imported ? "prod_nacionalizacao" : "prod_list_disc", product.percent);
  for (int n = 0; n < 4; ++n) set(kMarkupColumns[n], product.markups[n]);
  if (sets.empty()) return;
  Session().Connection().execute("UPDATE Product SET " + sets + " WHERE prod_pkey = $1", params);
}

namespace {

std::string filter_sql(const ReadjustFilter& f, std::vector<db::Value>& params) {
  std::string where;
  const auto in_list = [&](const char* column, const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    params.emplace_back(pack_list(keys));
    where += std::string(column) + " = ANY(string_to_array($" + std::to_string(params.size()) +
             "::text, chr(31))::citext[]) AND ";
  };
  in_list("prod_pkey", f.products);
  in_list("prod_fal3_fkey", f.families);
  in_list("prod_fact_fkey", f.manufacturers);
  in_list("prod_tipr_fkey", f.types);
  where +=
      "COALESCE(prod_fal3_fkey, '') <> '01999999' AND prod_prco_fkey IS NULL"
      " AND prod_prmo_fkey IS NULL";
  const std::string prefix = vb::Trim(f.description_prefix);
  if (!prefix.empty()) {
    // A plain comparison of the leading characters: "%" and "_" in the prefix are themselves.
    params.emplace_back(prefix);
    const std::string n = "$" + std::to_string(params.size());
    where += " AND left(prod_desc::text, char_length(" + n + "::text))::citext = " + n + "::citext";
  }
  return where;
}

}  // namespace

db::Recordset read_readjust_candidates(db::Connection& conn, const ReadjustFilter& filter,
                                       ProductKind kind) {
  std::vector<db::Value> params;
  std::string where = filter_sql(filter, params);
  if (kind == ProductKind::National) where += " AND prod_mone_fkey IS NULL";
  if (kind == ProductKind::Imported) where += " AND prod_mone_fkey IS NOT NULL";
  return conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc, prod_buy__pric, prod_gain_perc,"
      " prod_sell_price, prod_gain_per2, prod_sell_pric2, prod_gain_per3, prod_sell_pric3,"
      " prod_gain_per4, prod_sell_pric4, prod_list_pric, prod_list_disc, prod_cust_exte,"
      " prod_mone_fkey, prod_moqu_dia_fkey, prod_nacionalizacao, prod_buy__perc_icms,"
      " prod_buy__perc_ipi, prod_buy__perc_others, moqu_valu FROM Product"
      " LEFT JOIN Monetary_Quotation ON prod_mone_fkey = moqu_mone_fkey"
      " AND prod_moqu_dia_fkey = moqu_dia WHERE " +
          where + " ORDER BY prod_desc, prod_pkey",
      params);
}

}  // namespace products
