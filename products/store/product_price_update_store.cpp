#include "products/store/product_price_update_store.h"

#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"
#include "products/store/product_sheets.h"

namespace products {

namespace {

vb::Currency currency_of(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

std::string flag_text(bool on) { return on ? "1" : "0"; }

// The text of a value cut (not rounded) to three decimals, as costs and prices are stored.
std::string mils_text(vb::Currency value) {
  return vb::Currency::from_raw(value.raw() / 10 * 10).to_string();
}

}  // namespace

std::unordered_map<std::string, ProductPriceFacts> read_price_facts(
    db::Connection& conn, const std::vector<std::string>& keys) {
  std::unordered_map<std::string, ProductPriceFacts> facts;
  const db::Value packed(pack_list(keys));
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc,"
      " trunc(COALESCE(prod_gain_perc, 0), 2), trunc(COALESCE(prod_gain_per2, 0), 2),"
      " trunc(COALESCE(prod_gain_per3, 0), 2), trunc(COALESCE(prod_gain_per4, 0), 2),"
      " trunc(COALESCE(prod_gain_per5, 0), 2), trunc(COALESCE(prod_gain_per6, 0), 2),"
      " trunc(COALESCE(prod_gain_per7, 0), 2), trunc(COALESCE(prod_gain_per8, 0), 2),"
      " trunc(COALESCE(prod_gain_per9, 0), 2), trunc(COALESCE(prod_gain_per10, 0), 2)"
      " FROM Product WHERE prod_pkey = ANY(string_to_array($1::text, chr(31))::citext[])",
      {packed});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ProductPriceFacts& f = facts[fold_key(rs.Fields(0).Value().text_or_empty())];
    f.bar_code = vb::Trim(rs.Fields(1).Value().text_or_empty());
    f.desc = vb::Trim(rs.Fields(2).Value().text_or_empty());
    for (int n = 0; n < kPriceLists; ++n) f.markups[n] = currency_of(rs.Fields(3 + n).Value());
  }
  rs = conn.open(
      "SELECT pppr_prod_fkey, prpr_formula_name, pppr_valor, prpf_formula"
      " FROM Product_Price_Parameters"
      " INNER JOIN Price_Parameters ON pppr_prpr_fkey = prpr_pkey"
      " INNER JOIN Price_Parameters_Formula ON prpr_prpf_fkey = prpf_pkey"
      " LEFT JOIN Product ON prod_pkey = pppr_prod_fkey"
      " WHERE prpf_tipo_formula = 'PV'"
      " AND pppr_prod_fkey = ANY(string_to_array($1::text, chr(31))::citext[])"
      " ORDER BY pppr_prod_fkey, (prpf_pkey = COALESCE(prod_pv_prpf_fkey, '')) DESC, prpf_pkey,"
      " prpr_order, prpr_pkey",
      {packed});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ProductPriceFacts& f = facts[fold_key(rs.Fields(0).Value().text_or_empty())];
    if (!f.formula) f.formula = rs.Fields(3).Value().text_or_empty();
    const db::Value value = rs.Fields(2).Value();
    f.parameters.push_back({vb::Trim(rs.Fields(1).Value().text_or_empty()),
                            value.is_null() ? 0.0 : value.to_double()});
  }
  return facts;
}

db::Recordset read_review_products(db::Connection& conn, const std::vector<std::string>& keys) {
  return conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc, trunc(COALESCE(prod_buy__pric, 0), 2),"
      " COALESCE(prod_sell_price, 0)"
      " FROM Product WHERE prod_pkey = ANY(string_to_array($1::text, chr(31))::citext[])",
      {db::Value(pack_list(keys))});
}

void write_price_round(db::Connection& conn, const std::vector<PriceRoundRow>& rows,
                       const PriceRoundOptions& options) {
  static const char* const kPriceColumns[kPriceLists] = {
      "prod_sell_price", "prod_sell_pric2", "prod_sell_pric3", "prod_sell_pric4",
      "prod_sell_pric5", "prod_sell_pric6", "prod_sell_pric7", "prod_sell_pric8",
      "prod_sell_pric9", "prod_sell_pric10"};
  std::vector<db::Value> params;
  const auto param = [&](db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  };
  std::vector<std::string> k, c, sc, sp;
  std::array<std::vector<std::string>, kPriceLists> p;
  for (const PriceRoundRow& row : rows) {
    k.push_back(row.key);
    c.push_back(mils_text(row.cost));
    sc.push_back(flag_text(row.costed));
    sp.push_back(flag_text(row.prices.has_value()));
    for (int n = 0; n < kPriceLists; ++n)
      p[n].push_back(row.prices ? mils_text((*row.prices)[n]) : "0");
  }
  const auto column = [&](const std::vector<std::string>& values) {
    return "string_to_array(" + param(db::Value(pack_list(values))) + "::text, chr(31))";
  };
  std::string unnest = column(k) + ", " + column(c) + ", " + column(sc) + ", " + column(sp);
  std::string names = "k, c, sc, sp";
  std::string set;
  if (options.last_fiin_date) {
    set += " prod_last_fiin_cust = v.c::numeric, prod_last_fiin_date = " +
           param(db::Value(*options.last_fiin_date)) + ",";
  }
  if (options.quotation_day) {
    set += " prod_moqu_dia_fkey = " + param(db::Value(*options.quotation_day)) + ",";
  }
  set += " prod_buy__pric = CASE WHEN v.sc = '1' THEN v.c::numeric ELSE p.prod_buy__pric END,";
  if (options.stamp_user) {
    set +=
        " prod_upda_date = CASE WHEN v.sc = '1' THEN GETDATE() ELSE p.prod_upda_date END,"
        " prod_cuse_fkey = CASE WHEN v.sc = '1' THEN " +
        param(db::Value(*options.stamp_user)) + "::text ELSE p.prod_cuse_fkey END,";
  }
  set += " prod_expo_date = CASE WHEN v.sc = '1' THEN NULL ELSE p.prod_expo_date END";
  for (int n = 0; n < kPriceLists; ++n) {
    const std::string col = kPriceColumns[n];
    const std::string alias = "p" + std::to_string(n + 1);
    set +=
        ", " + col + " = CASE WHEN v.sp = '1' THEN v." + alias + "::numeric ELSE p." + col + " END";
    unnest += ", " + column(p[n]);
    names += ", " + alias;
  }
  conn.execute("UPDATE Product p SET" + set + " FROM unnest(" + unnest + ") AS v(" + names +
                   ") WHERE p.prod_pkey = v.k::citext",
               params);
}

void write_item_cost_flags(db::Connection& conn,
                           const std::map<std::pair<std::string, std::string>, bool>& flags) {
  if (flags.empty()) return;
  std::vector<std::string> docs, prods, on_flags;
  for (const auto& [pair, on] : flags) {
    docs.push_back(pair.first);
    prods.push_back(pair.second);
    on_flags.push_back(flag_text(on));
  }
  conn.execute(
      "UPDATE Fiscal_Document_In_Item i SET fiit_upda_cust = v.f::smallint"
      " FROM unnest(string_to_array($1::text, chr(31)), string_to_array($2::text, chr(31)),"
      " string_to_array($3::text, chr(31))) AS v(d, k, f)"
      " WHERE i.fiit_fiin_fkey = v.d::citext AND i.fiit_prod_fkey = v.k::citext",
      {db::Value(pack_list(docs)), db::Value(pack_list(prods)), db::Value(pack_list(on_flags))});
}

}  // namespace products
