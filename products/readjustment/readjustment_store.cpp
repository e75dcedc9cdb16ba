/*
 * Runs the SQL that feeds a price or cost simulation and later writes its result. The loaders
 * return plain rows, which the caller hands back inside a posting; the posting opens a
 * transaction, locks and re-reads the current rows, and compares them with the simulated ones
 * before it writes. One difference rolls the whole posting back and returns the product codes
 * concerned. Prices go through write_products together with their logs, while average costs become
 * pairs of stock movements. Keys match without regard to case: citext in SQL, upper-cased keys in
 * the maps.
 */
#include "products/readjustment/readjustment_store.h"

#include <algorithm>
#include <set>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/services/stock_services.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"

namespace products::readjustment {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Entry n belongs to price list n + 1 and must stay aligned with kMarkupColumns, since both are
// read and written with the same index. A table shorter than kLists would leave null pointers at
// its end.
constexpr const char* kPriceColumns[kLists] = {
    "prod_sell_price", "prod_sell_pric2", "prod_sell_pric3", "prod_sell_pric4", "prod_sell_pric5",
    "prod_sell_pric6", "prod_sell_pric7", "prod_sell_pric8", "prod_sell_pric9", "prod_sell_pric10"};
constexpr const char* kMarkupColumns[kLists] = {
    "prod_gain_perc", "prod_gain_per2", "prod_gain_per3", "prod_gain_per4", "prod_gain_per5",
    "prod_gain_per6", "prod_gain_per7", "prod_gain_per8", "prod_gain_per9", "prod_gain_per10"};

// NULL and empty both become zero, so a comparison of two rows cannot tell a NULL price from a
// stored 0. Where the difference matters, as in parameter_values, the caller tests for NULL first.
vb::Currency amount(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

// A numeric array literal of the values; NULL where a value is empty.
std::string numeric_array(const std::vector<std::optional<vb::Currency>>& values) {
  // Element i belongs to key i when the arrays are unnested side by side, so an empty value is
  // written as NULL and not skipped. The values 1.5, empty and 3 give {1.5,NULL,3}; no values give
  // {}.
  std::string out = "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += values[i] ? values[i]->to_string() : "NULL";
  }
  return out + "}";
}

// Keeps the first spelling of a key, trimmed, in the order given; the set compares upper-cased
// copies. " p1", "P1" and "P2" give "p1" and "P2".
std::vector<std::string> unique_keys(const std::vector<std::string>& keys) {
  std::set<std::string> seen;
  std::vector<std::string> out;
  for (const std::string& k : keys)
    if (seen.insert(vb::UCase(vb::Trim(k))).second) out.push_back(vb::Trim(k));
  return out;
}

// The column order is a contract with read_price_rows: nine fixed columns, 0 to 8, then price and
// markup in turn for each list. With the lock, ordering by key makes postings of overlapping
// products take their row locks in the same order, so they do not wait for each other in a circle.
std::string price_row_sql(bool lock) {
  std::string sql =
      "SELECT prod_pkey, RTRIM(LTRIM(prod_bar__code)), prod_desc, prod_unit, prod_list_pric,"
      " prod_buy__pric, prod_pre_preco_venda, prod_cr_prpf_fkey, prod_pv_prpf_fkey";
  for (int n = 0; n < kLists; ++n)
    sql += std::string(", ") + kPriceColumns[n] + ", " + kMarkupColumns[n];
  sql += " FROM Product WHERE prod_pkey = ANY($1::citext[])";
  return sql + (lock ? " ORDER BY prod_pkey FOR UPDATE" : " ORDER BY prod_desc, prod_pkey");
}

// The key, code, description and unit every simulation's query begins with.
template <class Row>
void read_heading(const db::Recordset& rs, Row& r) {
  // The key is trimmed because it is matched against other keys later; the code already comes
  // trimmed from both queries.
  r.key = core::trimmed(rs, 0);
  r.code = core::text_of(rs, 1);
  r.description = core::text_of(rs, 2);
  r.unit = core::text_of(rs, 3);
}

// The result follows the order of the query, not that of `keys`: a key without a product yields no
// row and a repeated key only one. Callers must match rows by key, not by position.
std::vector<PriceRow> read_price_rows(const std::vector<std::string>& keys, bool lock) {
  std::vector<PriceRow> out;
  db::Recordset rs = conn().open(price_row_sql(lock), {db::Value(core::text_array(keys))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    PriceRow r;
    read_heading(rs, r);
    r.table = amount(rs.Fields(4).Value());
    r.cost = amount(rs.Fields(5).Value());
    r.pre_price = amount(rs.Fields(6).Value());
    r.cr_formula = core::trimmed(rs, 7);
    r.pv_formula = core::trimmed(rs, 8);
    for (int n = 0; n < kLists; ++n) {
      // List 1 sits in columns 9 and 10, list 10 (n = 9) in 27 and 28.
      r.prices[n] = amount(rs.Fields(9 + 2 * n).Value());
      r.markups[n] = amount(rs.Fields(10 + 2 * n).Value());
    }
    out.push_back(std::move(r));
  }
  return out;
}

// Changes all the products with one UPDATE. The records, one per product, are turned into one
// array per column, which the statement unnests back into rows joined on the key. It belongs
// inside the transaction of post_prices, which has locked the rows by then.
void write_products(const std::vector<ProductUpdate>& updates) {
  if (updates.empty()) return;
  std::vector<std::string> keys;
  using Column = std::vector<std::optional<vb::Currency>>;
  // The positions are fixed: these four take 0 to 3, the prices 4 to 13 and the markups 14 to 23.
  // The loop over the updates addresses them by number, so list 3 (n = 2) fills columns 6 and 16.
  std::vector<std::pair<std::string, Column>> columns = {{"prod_list_pric", {}},
                                                         {"prod_pre_custo_reposicao", {}},
                                                         {"prod_buy__pric", {}},
                                                         {"prod_pre_preco_venda", {}}};
  for (int n = 0; n < kLists; ++n) columns.push_back({kPriceColumns[n], {}});
  for (int n = 0; n < kLists; ++n) columns.push_back({kMarkupColumns[n], {}});
  for (const ProductUpdate& u : updates) {
    keys.push_back(u.key);
    columns[0].second.push_back(u.table);
    columns[1].second.push_back(u.pre_cost);
    columns[2].second.push_back(u.cost);
    columns[3].second.push_back(u.pre_price);
    for (int n = 0; n < kLists; ++n) {
      columns[4 + n].second.push_back(u.prices[n]);
      columns[4 + kLists + n].second.push_back(u.markups[n]);
    }
  }
  // Only the columns some product changes are named; a product without a value in one keeps
  // what it holds there.
  std::vector<db::Value> params{db::Value(core::text_array(keys))};
  std::string set, from = "unnest($1::citext[]", names = "k";
  // The alias comes from the column's position and the placeholder from the number of parameters
  // so far, so the two diverge once a column is skipped. If only columns 1 and 4 change, the
  // statement uses v1 and v4, fed by $2 and $3.
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Column& values = columns[c].second;
    if (std::none_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); }))
      continue;
    params.push_back(db::Value(numeric_array(values)));
    const std::string alias = "v" + std::to_string(c);
    const std::string& column = columns[c].first;
    set += (set.empty() ? "" : ", ") + column + " = COALESCE(u." + alias + ", p." + column + ")";
    from += ", $" + std::to_string(params.size()) + "::numeric[]";
    names += ", " + alias;
  }
  // Updates that carry only keys end here, because an UPDATE with an empty SET list is not valid
  // SQL.
  if (set.empty()) return;
  // The closing parenthesis ends the unnest( opened in `from`, and the aliases in `names` follow
  // the order of the arrays. Each array has one element per key, so unnest has nothing to pad.
  conn().execute("UPDATE Product p SET " + set + " FROM " + from + ") AS u(" + names +
                     ") WHERE p.prod_pkey = u.k",
                 params);
}

// The amount as the logs carry it: through the SQL number rule with two decimals.
vb::Currency log_amount(vb::Currency value) {
  // Under the regional "." the third decimal is cut: a price of 33.036 is logged as 33.03 while
  // the product keeps 33.0360.
  return vb::Currency::from_double(Marn_Generic::SqlNumberValue(db::Value(value), 2));
}

}  // namespace

// The key as second sort column keeps warehouses with equal descriptions in a stable order.
std::vector<Choice> warehouses() {
  std::vector<Choice> out;
  db::Recordset rs =
      conn().open("SELECT almx_desc, almx_pkey FROM Almoxarifados ORDER BY almx_desc, almx_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

// Only formulas of type 'CR' take part, and the inner join leaves out a formula without
// parameters. The key returned is the parameter's own, the one the products' value rows refer to.
std::vector<Choice> cost_parameters() {
  std::vector<Choice> out;
  db::Recordset rs = conn().open(
      "SELECT prpf_formula_name, prpr_name, prpr_pkey FROM Price_Parameters JOIN"
      " Price_Parameters_Formula ON prpr_prpf_fkey = prpf_pkey WHERE prpf_tipo_formula = 'CR'"
      " ORDER BY prpf_formula_name, prpr_order, prpr_pkey");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1), core::trimmed(rs, 2)});
  return out;
}

// Takes no locks, so the products may change before the posting; post_prices reads them again
// through the same function and compares.
std::vector<PriceRow> load_price_rows(const std::vector<std::string>& keys) {
  return read_price_rows(unique_keys(keys), false);
}

// Two kinds of absence stay apart for resolve_formula: an empty key gives nullopt, which is no
// failure, while a key missing from `texts` gives a formula with empty text, which is one. A
// product without values gets an empty parameter list.
std::optional<ProductFormula> FormulaBook::formula(const std::string& formula_key,
                                                   const std::string& product) const {
  if (vb::Trim(formula_key).empty()) return std::nullopt;
  ProductFormula f;
  const std::string key = vb::UCase(vb::Trim(formula_key));
  if (auto it = texts.find(key); it != texts.end()) f.text = it->second;
  if (auto it = values.find({vb::UCase(product), key}); it != values.end())
    f.parameters = it->second;
  return f;
}

// Two queries serve the whole list however many products it has, one for the texts and one for the
// values; FormulaBook::formula then answers from memory.
FormulaBook load_formulas(const std::vector<PriceRow>& rows) {
  FormulaBook book;
  std::vector<std::string> products, formulas;
  for (const PriceRow& r : rows) {
    products.push_back(r.key);
    if (!r.cr_formula.empty()) formulas.push_back(r.cr_formula);
    if (!r.pv_formula.empty()) formulas.push_back(r.pv_formula);
  }
  if (formulas.empty()) return book;
  const db::Value formula_keys(core::text_array(unique_keys(formulas)));
  db::Recordset rs = conn().open(
      "SELECT prpf_pkey, prpf_formula FROM Price_Parameters_Formula"
      " WHERE prpf_pkey = ANY($1::citext[])",
      {formula_keys});
  for (; !rs.EOF_(); rs.MoveNext())
    book.texts[vb::UCase(core::trimmed(rs, 0))] = core::text_of(rs, 1);
  db::Recordset values = conn().open(
      "SELECT pppr_prod_fkey, prpr_prpf_fkey, prpr_pkey, prpr_formula_name, pppr_valor"
      " FROM Price_Parameters JOIN Product_Price_Parameters ON prpr_pkey = pppr_prpr_fkey"
      " WHERE pppr_prod_fkey = ANY($1::citext[]) AND prpr_prpf_fkey = ANY($2::citext[])"
      " ORDER BY pppr_prod_fkey, prpr_prpf_fkey, prpr_order, prpr_pkey",
      {db::Value(core::text_array(products)), formula_keys});
  for (; !values.EOF_(); values.MoveNext()) {
    // The pair keeps the parameters of a product's two formulas apart. A NULL pppr_valor enters
    // the list as 0 and resolves its token, while a parameter without a value row is dropped by
    // the join.
    auto& list =
        book.values[{vb::UCase(core::trimmed(values, 0)), vb::UCase(core::trimmed(values, 1))}];
    list.push_back(
        {core::trimmed(values, 2), core::text_of(values, 3), amount(values.Fields(4).Value())});
  }
  return book;
}

std::map<std::pair<std::string, std::string>, std::optional<vb::Currency>> parameter_values(
    const std::vector<std::string>& products, const std::vector<std::string>& parameters) {
  std::map<std::pair<std::string, std::string>, std::optional<vb::Currency>> out;
  if (products.empty() || parameters.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT pppr_prod_fkey, pppr_prpr_fkey, pppr_valor FROM Product_Price_Parameters"
      " WHERE pppr_prod_fkey = ANY($1::citext[]) AND pppr_prpr_fkey = ANY($2::citext[])",
      {db::Value(core::text_array(products)), db::Value(core::text_array(parameters))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value v = rs.Fields(2).Value();
    // A nullopt here is a row that holds NULL; a product and parameter without a row get no entry
    // at all.
    out[{vb::UCase(core::trimmed(rs, 0)), vb::UCase(core::trimmed(rs, 1))}] =
        v.is_null() ? std::nullopt : std::optional<vb::Currency>(amount(v));
  }
  return out;
}

// Locks and re-reads, compares, then writes parameter values, logs and products before the commit.
// `seen[i]` must describe the same product as `updates[i]`, because one index walks both lists.
PostResult post_prices(const PricePosting& posting) {
  PostResult result;
  std::vector<std::string> keys;
  for (const ProductUpdate& u : posting.updates) keys.push_back(u.key);
  // Opened before the first read, because the FOR UPDATE locks last only until the transaction
  // ends.
  Marn_Generic::TransactionScope tx(posting.memo);
  // The rows are locked in key order and compared with what the simulation read.
  std::map<std::string, PriceRow> now;
  for (PriceRow& r : read_price_rows(keys, true)) now[vb::UCase(r.key)] = std::move(r);
  std::map<std::string, std::optional<vb::Currency>> values_now;
  // The parameter values live in a table of their own, which the product locks do not cover, so
  // their rows are locked as well, again in product order.
  if (posting.parameter) {
    db::Recordset rs = conn().open(
        "SELECT pppr_prod_fkey, pppr_valor FROM Product_Price_Parameters"
        " WHERE pppr_prod_fkey = ANY($1::citext[]) AND pppr_prpr_fkey = $2"
        " ORDER BY pppr_prod_fkey FOR UPDATE",
        {db::Value(core::text_array(keys)), db::Value(posting.parameter->first)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const db::Value v = rs.Fields(1).Value();
      values_now[vb::UCase(core::trimmed(rs, 0))] =
          v.is_null() ? std::nullopt : std::optional<vb::Currency>(amount(v));
    }
  }
  std::vector<ProductUpdate> updates;
  std::vector<std::string> present;
  for (std::size_t i = 0; i < posting.updates.size(); ++i) {
    const PriceRow& seen = posting.seen[i];
    const std::string key = vb::UCase(seen.key);
    auto it = now.find(key);
    if (it == now.end()) {
      // The product is gone, so its code can only come from the simulated row. The loop goes on
      // after a difference to give the user the complete list.
      result.changed.push_back(seen.code);
      continue;
    }
    // The whole row is compared, so a new description, unit or formula key counts as a change just
    // as a new price does.
    bool same = it->second == seen;
    if (posting.parameter) {
      auto was = posting.parameter_seen.find(key);
      auto is = values_now.find(key);
      const std::optional<vb::Currency> before =
          was == posting.parameter_seen.end() ? std::nullopt : was->second;
      const bool had = was != posting.parameter_seen.end();
      // The value row must exist both then and now, with equal values, or at neither time. Seen 5
      // and now 5 passes; seen NULL and now 0 does not, nor does a row added or deleted since.
      // Testing `had` first also keeps `is->second` from being read when there is no row.
      same = same && had == (is != values_now.end()) && (!had || before == is->second);
    }
    if (!same) result.changed.push_back(seen.code);
    updates.push_back(posting.updates[i]);
    present.push_back(seen.key);
  }
  if (!result.changed.empty()) {
    tx.rollback();
    return result;
  }
  // Being an UPDATE only, this gives no value row to a product that has none. The amount travels
  // as text and is cast to numeric, so it does not pass through a double.
  if (posting.parameter)
    conn().execute(
        "UPDATE Product_Price_Parameters SET pppr_valor = $3::numeric"
        " WHERE pppr_prod_fkey = ANY($1::citext[]) AND pppr_prpr_fkey = $2",
        {db::Value(core::text_array(present)), db::Value(posting.parameter->first),
         db::Value(posting.parameter->second.to_string())});
  std::vector<PriceLogRow> price_logs;
  std::vector<CostLogRow> cost_logs;
  for (const ProductUpdate& u : updates) {
    // The index starts at 0 but the logs count lists from 1, hence n + 1. A list without a new
    // value gets no log row.
    for (int n = 0; n < kLists; ++n)
      if (posting.log_prices && u.prices[n])
        price_logs.push_back({u.key, log_amount(*u.prices[n]), n + 1});
    if (posting.log_cost && u.cost) cost_logs.push_back({u.key, log_amount(*u.cost)});
  }
  write_price_logs(conn(), price_logs, posting.source, posting.memo);
  write_products(updates);
  write_cost_logs(conn(), cost_logs, posting.source, posting.memo);
  tx.commit();
  result.posted = true;
  return result;
}

// The join on Stock drops products without a balance row, and the last condition drops zero and
// negative balances. The LATERAL query picks at most one purchase per product, the newest, without
// regard to warehouse; its LEFT JOIN keeps products that were not purchased.
std::vector<AverageRow> load_average_rows(const std::vector<std::string>& keys,
                                          const std::string& warehouse) {
  std::vector<AverageRow> out;
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, RTRIM(LTRIM(prod_bar__code)), prod_desc, prod_unit,"
      " COALESCE(stoc_actu_qty, 0) + COALESCE(stoc_lock_qty, 0),"
      " COALESCE((SELECT kard_custo_medio FROM Kardex WHERE kard_prod_fkey = prod_pkey"
      " AND kard_almx_fkey = $2 ORDER BY kard_data DESC, kard_orde DESC LIMIT 1), 0),"
      " pu.fiit_unit_cust, pu.fiin_code, pu.fiin_in___date, pu.dist_desc"
      " FROM Product JOIN Stock ON stoc_prod_fkey = prod_pkey AND stoc_almx_fkey = $2"
      " AND stoc_ente = $3 AND stoc_site = $4 AND stoc_seri_numb = '0'"
      " LEFT JOIN LATERAL (SELECT fiit_unit_cust, fiin_code, fiin_in___date, dist_desc"
      " FROM Fiscal_Document_In_Item JOIN Fiscal_Document_In ON fiin_pkey = fiit_fiin_fkey"
      " JOIN Moviment_Type ON moty_pkey = fiin_moty_fkey AND moty_compra = 1"
      " LEFT JOIN Distributor ON dist_pkey = fiin_dist_fkey"
      " WHERE fiit_prod_fkey = prod_pkey"
      " ORDER BY fiin_in___date DESC NULLS LAST, fiin_pkey DESC, fiit_pkey DESC LIMIT 1) pu ON TRUE"
      " WHERE prod_pkey = ANY($1::citext[])"
      " AND COALESCE(stoc_actu_qty, 0) + COALESCE(stoc_lock_qty, 0) > 0"
      " ORDER BY prod_desc, prod_pkey",
      {db::Value(core::text_array(unique_keys(keys))), db::Value(warehouse),
       db::Value(Session().CompanyCode), db::Value(Session().BranchCode)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    AverageRow r;
    read_heading(rs, r);
    r.balance = amount(rs.Fields(4).Value());
    r.average = amount(rs.Fields(5).Value());
    // For a product without a purchase the LATERAL columns come back NULL, so a purchase is
    // recorded when either the invoice code or the unit cost is present.
    if (!rs.Fields(7).Value().is_null() || !rs.Fields(6).Value().is_null()) {
      Purchase p;
      p.cost = vb::Currency::from_double(Marn_Generic::SqlNumberValue(rs.Fields(6).Value(), 2));
      p.invoice = core::trimmed(rs, 7);
      const db::Value date = rs.Fields(8).Value();
      if (!date.is_null()) p.date = date.to_date();
      p.supplier = core::trimmed(rs, 9);
      r.purchase = p;
    }
    out.push_back(std::move(r));
  }
  return out;
}

// Without a purchase the target reads "0" and the other fields "N/A". A purchase with a blank
// supplier ends in "EMITENTE: ]".
std::string average_memo(const AverageRow& row) {
  const std::string target = row.purchase ? vb::number_text(row.purchase->cost) : "0";
  return "[VOQMARN 5.0: REAJUSTE DE CUSTO MÉDIO BASEADO NA ÚLTIMA COMPRA. ALVO: " + target +
         " - NOTA: " + (row.purchase ? row.purchase->invoice : "N/A") +
         " - EMITENTE: " + (row.purchase ? row.purchase->supplier : "N/A") + "]";
}

// Compares the locked balances and averages with the simulated rows, then hands the movements to
// the stock service in one call. Rows without a purchase, or already at their target, are checked
// but not moved; if nothing has to move, the posting still succeeds.
PostResult post_average_costs(const AveragePosting& posting) {
  PostResult result;
  Marn_Generic::TransactionScope tx(posting.tx_source);
  std::vector<const AverageRow*> rows;
  for (const AverageRow& r : posting.rows) rows.push_back(&r);
  // Pointers are sorted because the posting is const; the movements are then built in key order.
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->key < b->key; });
  std::vector<core::StockCostMovement> movements;
  const vb::DateTime now = Marn_Generic::ServerNow(conn());
  // The balance rows are locked first; the balances and the warehouse's latest averages are
  // read afterwards by a statement of their own, so they include what a posting that held the
  // lock before committed.
  std::vector<std::string> keys;
  for (const AverageRow* r : rows) keys.push_back(r->key);
  const std::vector<db::Value> params{
      db::Value(core::text_array(keys)), db::Value(posting.warehouse),
      db::Value(Session().CompanyCode), db::Value(Session().BranchCode)};
  // Shared by the locking and the reading statement, so that both address the same balance rows.
  const std::string rows_sql =
      " FROM Stock WHERE stoc_prod_fkey = ANY($1::citext[]) AND stoc_almx_fkey = $2"
      " AND stoc_ente = $3 AND stoc_site = $4 AND stoc_seri_numb = '0'";
  conn().open("SELECT stoc_pkey" + rows_sql + " ORDER BY stoc_prod_fkey FOR UPDATE", params);
  std::map<std::string, std::pair<vb::Currency, vb::Currency>> now_held;
  db::Recordset held = conn().open(
      "SELECT stoc_prod_fkey, COALESCE(stoc_actu_qty, 0) + COALESCE(stoc_lock_qty, 0),"
      " COALESCE((SELECT kard_custo_medio FROM Kardex WHERE kard_prod_fkey = stoc_prod_fkey"
      " AND kard_almx_fkey = stoc_almx_fkey ORDER BY kard_data DESC, kard_orde DESC LIMIT 1), 0)" +
          rows_sql,
      params);
  for (; !held.EOF_(); held.MoveNext())
    now_held[vb::UCase(core::trimmed(held, 0))] = {amount(held.Fields(1).Value()),
                                                   amount(held.Fields(2).Value())};
  for (const AverageRow* r : rows) {
    auto it = now_held.find(vb::UCase(r->key));
    // Both figures go into the movements, the balance as quantity and the average as cost of the
    // exit, so a stale one would move the wrong amount or value.
    if (it == now_held.end() || it->second.first != r->balance || it->second.second != r->average) {
      result.changed.push_back(r->code);
      continue;
    }
    if (!r->purchase || r->purchase->cost == r->average) continue;
    // The whole balance leaves at the current average and comes back at the target.
    const std::string memo = average_memo(*r);
    // The exit comes first so that the entry meets an empty balance and alone sets the average.
    // With 4 units at 10 and a target of 12.34, a weighted average ends at 12.34; with the entry
    // first it would pass through (40 + 49.36) / 8 = 11.17.
    for (const bool exit : {true, false}) {
      core::StockCostMovement m;
      m.date = now;
      m.type = exit ? posting.exit_type : posting.entry_type;
      m.product_key = r->key;
      m.quantity = r->balance.to_double();
      m.cost = exit ? r->average : r->purchase->cost;
      m.memo = memo;
      m.warehouse_key = posting.warehouse;
      movements.push_back(std::move(m));
    }
  }
  // The service is called only when no row has changed and there is something to move. Its refusal
  // is reported in `error`, not in `changed`, and the rollback undoes what was written before it.
  if (result.changed.empty() && !movements.empty() &&
      !core::require_stock_service(core::stock_services().post_cost_movements,
                                   "O reajuste do custo médio")(movements)) {
    result.error = "O estoque não pôde ser movimentado com os tipos de movimento escolhidos.";
    tx.rollback();
    return result;
  }
  if (!result.changed.empty()) {
    tx.rollback();
    return result;
  }
  tx.commit();
  result.posted = true;
  return result;
}

}  // namespace products::readjustment
