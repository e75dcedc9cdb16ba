/*
 * Reads and rewrites database rows for sales budgets and orders through the session's connection,
 * keeping no state but SQL texts cached per thread. The three writing functions share one order:
 * open a transaction scope, lock the row being worked on, write, and commit last. The readers turn
 * a missing row into a neutral result such as 0, an empty string or no value, so callers need no
 * error path for it. The customer warnings are one statement assembled from optional pieces, which
 * is either run directly or handed over for another statement to carry, with the same parameter
 * list and row reader in both cases.
 */
#include "custom/quenda/quenda_order_store.h"

#include <array>
#include <map>
#include <set>
#include <utility>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/vb/currency.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"
#include "products/store/product_record_store.h"

namespace custom::quenda::store {

namespace {

// The supplier whose markups price consigned goods.
constexpr const char* kConsignmentSupplier = "01009367";
// Both texts go with each batch of price logs the reset writes, so a logged price can be traced to
// this path.
constexpr const char* kConsignmentSource = "Pedido de Venda (Movimento 0072 - Consignado)";
constexpr const char* kConsignmentNotes = "frmPedVenda_Quenda.VoqSave()";

// Asked of the session on each use and never kept, so the helpers here and their callers work on
// the same connection.
db::Connection& conn() { return Session().Connection(); }

// Null and empty both become 0, so a caller that must tell "no value" from zero has to filter in
// its SQL, as purchase_prices does.
double number_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

// Type 1 selects the budget's column and any other value the order's. The result is joined into
// SQL text, so it must stay one of these fixed names; the key itself goes as a parameter.
const char* issuer_key_column(long type) {
  return type == 1 ? "que3p_sebu_fkey" : "que3p_vivi_fkey";
}

// The document's row, locked until the caller's transaction ends: two workstations rewriting
// its rows one after the other never leave both sets.
void lock_document(long type, const std::string& key) {
  // Only the lock matters, so the rows are discarded. It must run inside an open transaction,
  // since FOR UPDATE holds no longer than that, and a key without a row locks nothing.
  conn().open(type == 1 ? "SELECT 1 FROM Sell_Order_Budget WHERE sebu_pkey = $1 FOR UPDATE"
                        : "SELECT 1 FROM Sell_Order WHERE vivi_pkey = $1 FOR UPDATE",
              {db::Value(key)});
}

}  // namespace

// Ordering by que3p_id gives back the sequence in which the rows were inserted, as the database
// numbers them.
std::vector<IssuerInstallment> issuer_installments(long type, const std::string& key) {
  std::vector<IssuerInstallment> rows;
  db::Recordset rs = conn().open(std::string("SELECT que3p_dias, que3p_perc, que3p_acpa_fkey"
                                             " FROM QUENDA_Terceiros_Parcelas WHERE ") +
                                     issuer_key_column(type) + " = $1 ORDER BY que3p_id",
                                 {db::Value(key)});
  // Days are cut to a whole number, while the percentage keeps its decimals.
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({static_cast<int>(number_of(rs, "que3p_dias")), number_of(rs, "que3p_perc"),
                    core::trimmed(rs, "que3p_acpa_fkey")});
  return rows;
}

// Replaces the whole set instead of comparing rows, so the caller must pass the complete list: an
// installment left out of `rows` is deleted.
void save_issuer_installments(long type, const std::string& key,
                              const std::vector<IssuerInstallment>& rows) {
  Marn_Generic::TransactionScope tx("frmPedVenda_Quenda.Salvar_Terceiros_Parcelas()");
  const std::string column = issuer_key_column(type);
  // The lock comes before the delete, so a second save of the same document waits here and then
  // also deletes the rows the first one inserted.
  lock_document(type, key);
  conn().execute("DELETE FROM QUENDA_Terceiros_Parcelas WHERE " + column + " = $1",
                 {db::Value(key)});
  // The rows go in one by one in the order of `rows`, which is what lets issuer_installments
  // return them in that order. A blank payment type is stored as NULL, not as an empty string.
  for (const IssuerInstallment& r : rows)
    conn().execute("INSERT INTO QUENDA_Terceiros_Parcelas (" + column +
                       ", que3p_dias, que3p_perc, que3p_acpa_fkey)"
                       " VALUES ($1, $2, $3::numeric, NULLIF($4, ''))",
                   {db::Value(key), db::Value(static_cast<long>(r.days)), db::Value(r.percent),
                    db::Value(vb::Trim(r.payment_type))});
  tx.commit();
}

// A product that is unknown or has a null price is absent from the map, while one priced at zero
// is present with 0. Look keys up in lower case: "AB1" is found under "ab1".
std::map<std::string, vb::Currency> purchase_prices(const std::vector<std::string>& product_keys) {
  std::map<std::string, vb::Currency> prices;
  if (product_keys.empty()) return prices;
  // The whole list travels as one array parameter, so the statement text is the same for any
  // number of products. The citext cast makes the match ignore case, and a key given twice only
  // assigns the same map entry again.
  db::Recordset rs = conn().open(
      "SELECT prod_pkey::text AS k, prod_buy__pric::numeric AS v"
      " FROM unnest($1::citext[]) AS k (key) JOIN Product ON prod_pkey = k.key"
      " WHERE prod_buy__pric IS NOT NULL",
      {db::Value(core::text_array(product_keys))});
  for (; !rs.EOF_(); rs.MoveNext())
    prices[vb::LCase(core::trimmed(rs, "k"))] = vb::Currency::from_double(number_of(rs, "v"));
  return prices;
}

long order_receivable_count(const std::string& order_key) {
  db::Recordset rs =
      conn().open("SELECT COUNT(0) AS n FROM Account_ToReceive WHERE tore_vivi_fkey = $1",
                  {db::Value(order_key)});
  return rs.EOF_() ? 0 : static_cast<long>(number_of(rs, "n"));
}

// The four groups of the split: the first seller and the budget's second seller on the items
// without a seller of their own; the first seller's remainder and the items' own second seller
// on the items with one, one pair per such seller. With a commission issuer (e > 0) those items
// contribute only the commission and the shares become shares of the commission. Every group's
// row is kept, equal ones too: a seller's share of the budget is the sum of its rows.
void save_budget_seller_split(const std::string& budget_key) {
  // The figures come from the stored budget and items, not from the form, so both must be written
  // before this is called, in the same transaction or an earlier one.
  Marn_Generic::TransactionScope tx("frmPedVenda_Quenda.Salvar_Rateio_Orcamento()");
  lock_document(1, budget_key);
  conn().execute("DELETE FROM QUENDA_Sell_Order_Budget_Seller WHERE asobsl_sebu_fkey = $1",
                 {db::Value(budget_key)});
  // Example: value before discount 1000, header shares 60 and 40, items of 600 without a seller
  // and 400 with one at 30. The shares are 0.36, 0.24, 0.28 and 0.12, fractions adding up to 1;
  // the splits are 60, 40, 70 and 30. With a 10% issuer the stored shares are 6, 4 and 3: the
  // fractions become 0.036, 0.024, 0.028 and 0.012, adding up to 0.1, and the splits stay the
  // same. HAVING drops the first two groups when no item lacks a seller; a value of 0 or less
  // gives shares of 0.
  conn().execute(
      "WITH b AS (SELECT sebu_sell_fkey AS s1, NULLIF(sebu_sell2_fkey, '') AS s2,"
      "   COALESCE(sebu_sell_1_participacao_perc, 0) AS p1,"
      "   COALESCE(sebu_sell_2_participacao_perc, 0) AS p2,"
      "   COALESCE(sebu_disc_valo, 0) + COALESCE(sebu_valu, 0) AS v,"
      "   COALESCE(sebu_emitente_comissao_percentual, 0) / 100 AS e"
      "   FROM Sell_Order_Budget WHERE sebu_pkey = $1),"
      " i AS (SELECT NULLIF(sebi_sell2_fkey, '') AS s2,"
      "   COALESCE(sebi_sell_2_participacao_perc, 0) AS q,"
      "   CAST(COALESCE(sebi_qty, 0) * COALESCE(sebi_unit_pric, 0) AS numeric(20,10)) AS amount"
      "   FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1),"
      " own AS (SELECT SUM(amount) AS s FROM i WHERE s2 IS NULL HAVING COUNT(*) > 0),"
      " shared AS (SELECT s2, SUM(amount) AS s, MAX(q) AS q FROM i WHERE s2 IS NOT NULL"
      "   GROUP BY s2),"
      " x AS ("
      "   SELECT b.s1 AS seller, CASE WHEN b.v > 0 THEN b.p1 * own.s / 100 / b.v ELSE 0 END AS "
      "share,"
      "     CASE WHEN b.e = 0 THEN b.p1 ELSE b.p1 / b.e END AS split FROM b, own"
      "   UNION ALL"
      "   SELECT b.s2, CASE WHEN b.v > 0 THEN b.p2 * own.s / 100 / b.v ELSE 0 END,"
      "     CASE WHEN b.e = 0 THEN b.p2 ELSE b.p2 / b.e END FROM b, own WHERE b.s2 IS NOT NULL"
      "   UNION ALL"
      "   SELECT b.s1, CASE WHEN b.v <= 0 THEN 0 WHEN b.e = 0 THEN (100 - sh.q) * sh.s / 100 / b.v"
      "     ELSE (100 - sh.q / b.e) * CAST(sh.s * b.e AS numeric(20,10)) / 100 / b.v END,"
      "     CASE WHEN b.e = 0 THEN 100 - sh.q ELSE 100 - sh.q / b.e END FROM b, shared sh"
      "   UNION ALL"
      "   SELECT sh.s2, CASE WHEN b.v > 0 THEN sh.q * sh.s / 100 / b.v ELSE 0 END,"
      "     CASE WHEN b.e = 0 THEN sh.q ELSE sh.q / b.e END FROM b, shared sh)"
      " INSERT INTO QUENDA_Sell_Order_Budget_Seller (asobsl_sebu_fkey, asobsl_sell_fkey,"
      "   asobsl_participacao_perc, asobsl_divisao_perc, asobsl_upda_date)"
      " SELECT $1, x.seller, x.share, x.split, now() FROM x WHERE x.seller IS NOT NULL",
      {db::Value(budget_key)});
  tx.commit();
}

// The result holds one entry per list written, so a product gives up to three entries, and none
// when it is unknown or no markup is above 0.
std::vector<ConsignmentPrice> reset_consignment_prices(const std::vector<std::string>& products) {
  std::vector<ConsignmentPrice> written;
  Marn_Generic::TransactionScope tx("frmPedVenda_Quenda.VoqSave()");
  double markups[3] = {0, 0, 0};
  {
    // The markups are read once for all products. If the supplier is not found they stay 0, and
    // the loop below then changes no price.
    db::Recordset rs = conn().open(
        "SELECT dist_gain_perc_1, dist_gain_perc_2, dist_gain_perc_3 FROM Distributor"
        " WHERE dist_pkey = $1",
        {db::Value(kConsignmentSupplier)});
    if (!rs.EOF_()) {
      markups[0] = number_of(rs, "dist_gain_perc_1");
      markups[1] = number_of(rs, "dist_gain_perc_2");
      markups[2] = number_of(rs, "dist_gain_perc_3");
    }
  }
  std::set<std::string> done;
  std::vector<products::PriceLogRow> logs;
  for (const std::string& raw : products) {
    const std::string product = vb::Trim(raw);
    // Repeats are detected on the trimmed, upper-cased key, so "ab1 " and "AB1" are one product;
    // the first spelling met is the one written and returned.
    if (product.empty() || !done.insert(vb::UCase(product)).second) continue;
    // Locked while its prices are rewritten: two saves at once leave one consistent set.
    db::Recordset rs = conn().open(
        "SELECT prod_buy__pric FROM Product WHERE prod_pkey = $1 FOR UPDATE", {db::Value(product)});
    if (rs.EOF_()) continue;
    const double cost = number_of(rs, "prod_buy__pric");
    for (int list = 1; list <= 3; ++list) {
      const double markup = markups[list - 1];
      // A list without a markup keeps the price it has instead of being set to 0.
      if (markup <= 0) continue;
      // The markup is a percentage of the cost, not an addition to it: cost 50 with markup 180
      // gives 90.00. Halves round away from zero, so cost 0.25 with markup 50 is 0.125 and becomes
      // 0.13, where rounding to even would give 0.12.
      const double price =
          vb::round_by_rule(cost * markup / 100, 2, vb::RoundingRule::HalfAwayFromZero);
      products::set_list_price(conn(), product, list, price, markup);
      written.push_back({product, list, price, markup});
      logs.push_back({product, vb::Currency::from_double(price), list});
    }
  }
  // Logged in one call, before the commit, so the prices and their log entries belong to the same
  // transaction.
  products::write_price_logs(conn(), logs, kConsignmentSource, kConsignmentNotes);
  tx.commit();
  return written;
}

// The statement of warnings_query carries this same test as a column, so a change to what counts
// as a profile has to be made in both.
bool has_crm_profile(const std::string& customer_key) {
  db::Recordset rs =
      conn().open("SELECT 1 FROM Customer_CRM_Dicionario WHERE ccrmd_cust_fkey = $1 LIMIT 1",
                  {db::Value(customer_key)});
  return !rs.EOF_();
}

// An empty result means either an unknown product or one without a type; the caller can't tell
// them apart.
std::string product_type(const std::string& product_key) {
  db::Recordset rs = conn().open("SELECT prod_tipr_fkey FROM Product WHERE prod_pkey = $1",
                                 {db::Value(vb::Trim(product_key))});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "prod_tipr_fkey");
}

// Unlike product_type, this keeps an unknown product (no value) apart from a known one whose
// fields are blank (empty strings).
std::optional<ProductCodeFamily> product_code_family(const std::string& product_key) {
  db::Recordset rs =
      conn().open("SELECT prod_bar__code, prod_fal3_fkey FROM Product WHERE prod_pkey = $1",
                  {db::Value(vb::Trim(product_key))});
  if (rs.EOF_()) return std::nullopt;
  return ProductCodeFamily{core::trimmed(rs, "prod_bar__code"),
                           core::trimmed(rs, "prod_fal3_fkey")};
}

// The inner join means a user whose employee key matches no seller gives no value, just like an
// unknown user, so the level can't be learned through this for such users.
std::optional<UserSeller> user_seller(const std::string& user_key) {
  db::Recordset rs = conn().open(
      "SELECT s.sell_pkey, u.cuse_leve FROM VOQ_User u JOIN Seller s ON s.sell_pkey ="
      " u.cuse_empl_fkey WHERE u.cuse_pkey = $1 ORDER BY s.sell_pkey LIMIT 1",
      {db::Value(user_key)});
  if (rs.EOF_()) return std::nullopt;
  return UserSeller{core::trimmed(rs, "sell_pkey"), static_cast<int>(number_of(rs, "cuse_leve"))};
}

// Several users may point to the same seller; the one with the lowest key decides, which keeps the
// answer stable between calls.
std::string seller_user_branch(const std::string& seller_key) {
  db::Recordset rs = conn().open(
      "SELECT cuse_filial_default FROM VOQ_User WHERE cuse_empl_fkey = $1 ORDER BY cuse_pkey"
      " LIMIT 1",
      {db::Value(seller_key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "cuse_filial_default");
}

// A chosen line of 0 becomes NULL and falls back to the product's own line. A line with no branch
// rows counts as not bound, hence open to all branches. Example: a line enabled for branches A and
// B, asked for C, is bound but not served, so needs_second_seller() is true.
ProductLine product_line(const std::string& product_key, const std::string& site,
                         long chosen_line) {
  db::Recordset rs = conn().open(
      "WITH p AS (SELECT COALESCE(NULLIF($3::bigint, 0), prod_lnprd_id) AS prod_lnprd_id"
      " FROM Product WHERE prod_pkey = $1)"
      " SELECT p.prod_lnprd_id, l.lnprd_nome,"
      " EXISTS (SELECT 1 FROM Linha_Produto_Filial f WHERE f.lnprf_lnprd_id = p.prod_lnprd_id)"
      "   AS bound,"
      " EXISTS (SELECT 1 FROM Linha_Produto_Filial f WHERE f.lnprf_lnprd_id = p.prod_lnprd_id"
      "   AND f.lnprf_site = $2) AS served"
      " FROM p LEFT JOIN Linha_Produto l ON l.lnprd_id = p.prod_lnprd_id"
      " WHERE p.prod_lnprd_id IS NOT NULL",
      {db::Value(vb::Trim(product_key)), db::Value(site),
       db::Value(static_cast<std::int64_t>(chosen_line))});
  ProductLine line;
  // No row comes back for an unknown product, even with a chosen line, or for a product without
  // any line; the default id 0 reports both.
  if (rs.EOF_()) return line;
  line.id = static_cast<long>(number_of(rs, "prod_lnprd_id"));
  line.name = core::trimmed(rs, "lnprd_nome");
  line.bound = core::flag(rs, "bound");
  line.served = core::flag(rs, "served");
  return line;
}

double purchase_cost(const std::string& product_key) {
  db::Recordset rs =
      conn().open("SELECT COALESCE(prod_buy__pric, 0) AS cost FROM Product WHERE prod_pkey = $1",
                  {db::Value(vb::Trim(product_key))});
  return rs.EOF_() ? 0 : number_of(rs, "cost");
}

// Two independent lookups joined as scalar subqueries, so an unknown position or product gives 0
// for its own half and leaves the other intact.
DeliveryDays delivery_days(const std::string& position_key, const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE((SELECT sopo_entrega_padrao FROM Sell_Order_Position WHERE sopo_pkey ="
      " $1), 0) AS position, COALESCE((SELECT round(prext_numeric_01, 2) FROM Product_Extensao"
      " WHERE prext_prod_fkey = $2 ORDER BY prext_prod_fkey LIMIT 1), 0) AS product",
      {db::Value(vb::Trim(position_key)), db::Value(vb::Trim(product_key))});
  if (rs.EOF_()) return {};
  return {number_of(rs, "position"), number_of(rs, "product")};
}

// The match is by prefix: a purchase order "500-A" counts for sales order "500". Sales orders with
// a blank number are excluded in the join, because an empty prefix would match each confirmed
// purchase order of the product.
long confirmed_purchase_items(const std::string& order_key, const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT count(*) FROM Buy_Order_Iten i JOIN Buy_Order b ON b.buyo_pkey = i.buoi_buyo_fkey"
      " JOIN Sell_Order v ON v.vivi_pkey = $1 AND btrim(v.vivi_docu_numb) <> ''"
      " WHERE i.buoi_prod_fkey = $2 AND b.buyo_confirmado_data IS NOT NULL"
      " AND left(b.buyo_docu_numb, length(btrim(v.vivi_docu_numb))) = btrim(v.vivi_docu_numb)",
      {db::Value(order_key), db::Value(vb::Trim(product_key))});
  return rs.EOF_() ? 0 : static_cast<long>(number_of(rs, "count"));
}

// A default line whose name is blank is treated like no line and also falls back to the alias. An
// unknown branch gives an empty string.
std::string branch_line_name(const std::string& site) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(NULLIF(btrim(l.lnprd_nome), ''), s.site_alia) AS name FROM Site s"
      " LEFT JOIN Linha_Produto l ON l.lnprd_id = s.site_default_lnprd_id"
      " WHERE s.site_code = $1 ORDER BY s.site_pkey LIMIT 1",
      {db::Value(site)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "name");
}

std::map<long, LineSeller> budget_line_sellers(const std::string& budget_key) {
  std::map<long, LineSeller> lines;
  db::Recordset rs = conn().open(
      "SELECT p.prod_lnprd_id, i.sebi_sell2_fkey, i.sebi_sell_2_participacao_perc"
      " FROM Sell_Order_Budget_Iten i JOIN Product p ON p.prod_pkey = i.sebi_prod_fkey"
      " WHERE i.sebi_sebu_fkey = $1 AND p.prod_lnprd_id IS NOT NULL"
      " ORDER BY i.sebi_orde, i.sebi_pkey",
      {db::Value(budget_key)});
  // emplace keeps the entry already there, so the ORDER BY decides which item speaks for a line.
  // If the first item of a line has no second seller, the line is returned with an empty one, even
  // when a later item names a seller.
  for (; !rs.EOF_(); rs.MoveNext())
    lines.emplace(static_cast<long>(number_of(rs, "prod_lnprd_id")),
                  LineSeller{core::trimmed(rs, "sebi_sell2_fkey"),
                             number_of(rs, "sebi_sell_2_participacao_perc")});
  return lines;
}

namespace {

// The first budget of customer $1 in negotiation (position "01006") that `where` admits.
std::string negotiation_budget_join(const char* alias, const char* where) {
  // The lateral join yields at most one budget, the earliest registered, and as a left join on
  // true it keeps the customer's row when there is none. `where` is spliced in as SQL, so it must
  // be fixed text that refers to values through placeholders.
  return std::string(
             " LEFT JOIN LATERAL (SELECT 1 AS found, b.sebu_docu_numb, s.site_alia,"
             " v.sell_alia FROM Sell_Order_Budget b"
             " LEFT JOIN Seller v ON v.sell_pkey = b.sebu_sell_fkey"
             " LEFT JOIN Site s ON s.site_code = b.sebu_site"
             " WHERE b.sebu_cust_fkey = $1 AND b.sebu_bupo_fkey = '01006' AND ") +
         where + " ORDER BY b.sebu_regi_date, b.sebu_pkey LIMIT 1) " + alias + " ON true";
}

std::optional<NegotiationBudget> budget_of(const db::Recordset& rs, const std::string& alias) {
  // Presence is judged by the constant `found` column, which is null only when the join matched
  // nothing; a budget with a blank number, branch or seller is still reported.
  if (rs.Fields(alias + "_found").Value().is_null()) return std::nullopt;
  return NegotiationBudget{core::trimmed(rs, (alias + "_number").c_str()),
                           core::trimmed(rs, (alias + "_branch").c_str()),
                           core::trimmed(rs, (alias + "_seller").c_str())};
}

// What the warnings read besides the CRM profile and the other branches' budgets: the same
// branch's budgets (for a budget) and the pending credits (for a new one). A document reads
// only what it warns of: the statement of an order holds neither, so the server plans and
// starts less for it. Each combination is a statement text of its own, built once.
// With the sellers, the customer's row is the statement's table instead of a row of its own.
struct WarningsVariant {
  bool budget = false, credits = false, sellers = false;
  // Each flag is one bit, giving 0 to 7: budget with credits is 3, with sellers too it is 7. The
  // array in warnings_query is sized for this, so another flag means doubling it.
  int index() const { return (budget ? 1 : 0) + (credits ? 2 : 0) + (sellers ? 4 : 0); }
};

// The warnings' one row, its columns named quenda_*: $1 the customer, $2 the branch and, for
// a budget, $3 the budget left out.
const std::string& warnings_query(WarningsVariant v) {
  // An empty string marks a text not built yet. Being per thread, the cache needs no lock, and the
  // returned reference stays valid while the thread lives.
  thread_local std::array<std::string, 8> built;
  std::string& sql = built[static_cast<std::size_t>(v.index())];
  if (!sql.empty()) return sql;
  const CustomerSellersSql sellers = customer_sellers_sql();
  sql = "SELECT ";
  if (v.sellers) sql += std::string(sellers.columns) + ", ";
  sql +=
      "EXISTS (SELECT 1 FROM Customer_CRM_Dicionario WHERE ccrmd_cust_fkey = $1)"
      "   AS quenda_crm,"
      " o.found AS quenda_other_found, o.sebu_docu_numb AS quenda_other_number,"
      " o.site_alia AS quenda_other_branch, o.sell_alia AS quenda_other_seller, ";
  // A variant without the same-branch budget still returns these columns, as typed nulls, so
  // warnings_of can read any variant without knowing which one ran.
  sql += v.budget ? "m.found AS quenda_same_found, m.sebu_docu_numb AS quenda_same_number,"
                    " m.site_alia AS quenda_same_branch, m.sell_alia AS quenda_same_seller, "
                  : "NULL::integer AS quenda_same_found, NULL::text AS quenda_same_number,"
                    " NULL::text AS quenda_same_branch, NULL::text AS quenda_same_seller, ";
  // The open value of the payables of pending customer credits (cash-flow account "010010093")
  // to the supplier of the customer's document number.
  sql += v.credits ? "(SELECT COALESCE(SUM(COALESCE(t.topa_valu_liqu, 0)), 0)"
                     "   FROM Customer c"
                     "   JOIN Distributor d ON regexp_replace(d.dist_docu_01, '[^0-9]', '', 'g') ="
                     "     regexp_replace(c.cust_docu_01, '[^0-9]', '', 'g')"
                     "   JOIN Account_ToPay t ON t.topa_dist_fkey = d.dist_pkey"
                     "     AND t.topa_cafl_fkey = '010010093'"
                     "   WHERE c.cust_pkey = $1 AND regexp_replace(COALESCE(c.cust_docu_01, ''),"
                     "     '[^0-9]', '', 'g') <> '') AS quenda_credits"
                   : "0 AS quenda_credits";
  // Without the sellers, the one-row dummy table guarantees a result even for an unknown customer.
  // With them, the row comes from the sellers' own FROM clause, which must provide the alias q
  // that the final WHERE uses.
  sql += v.sellers ? std::string(" FROM ") + sellers.from : std::string(" FROM (SELECT 1) x");
  // IS DISTINCT FROM also admits budgets with no branch recorded, which a plain <> would drop
  // because a comparison with null is not true.
  sql += negotiation_budget_join("o", "b.sebu_site IS DISTINCT FROM $2");
  // An empty excluded key becomes NULL here, and as a budget's key is never null, nothing is then
  // left out: the case of a budget not stored yet.
  if (v.budget)
    sql += negotiation_budget_join(
        "m", "b.sebu_site = $2 AND b.sebu_pkey IS DISTINCT FROM NULLIF($3, '')");
  if (v.sellers) sql += " WHERE q.cust_pkey = $1";
  return sql;
}

// Credits count only together with a budget, so asking for them on an order has no effect.
WarningsVariant warnings_variant(bool budget, bool credits, bool sellers = false) {
  return WarningsVariant{budget, budget && credits, sellers};
}

// The order must follow the placeholders, and the third value is added only when the text contains
// $3: PostgreSQL rejects a statement given more parameters than it uses.
std::vector<db::Value> warnings_params(const std::string& customer_key, const std::string& site,
                                       WarningsVariant v, const std::string& except_key) {
  std::vector<db::Value> params{db::Value(customer_key), db::Value(site)};
  if (v.budget) params.emplace_back(except_key);
  return params;
}

CustomerWarnings warnings_of(const db::Recordset& rs) {
  CustomerWarnings w;
  w.crm_profile = core::flag(rs, "quenda_crm");
  w.other_branch = budget_of(rs, "quenda_other");
  w.same_branch = budget_of(rs, "quenda_same");
  // Customer and supplier are matched on the digits of their document numbers alone, so "12.345-6"
  // and "123456" are the same. The variants without credits return a constant 0.
  w.pending_credits = number_of(rs, "quenda_credits");
  return w;
}

}  // namespace

// No end-of-data check is needed before reading: without the sellers, the statement gives exactly
// one row.
CustomerWarnings customer_warnings(const std::string& customer_key, const std::string& site,
                                   bool budget, const std::string& except_key, bool credits) {
  const WarningsVariant v = warnings_variant(budget, credits);
  return warnings_of(
      conn().open(warnings_query(v), warnings_params(customer_key, site, v, except_key)));
}

core::CarriedRead customer_warnings_read(
    const std::string& customer_key, const std::string& site, bool budget,
    const std::string& except_key, bool credits, std::function<void(const CustomerWarnings&)> take,
    std::function<void(const std::array<CustomerSeller, 2>&)> sellers) {
  // An empty `sellers` function converts to false, which leaves the sellers' columns out of the
  // statement as well as skipping the call later.
  const WarningsVariant v = warnings_variant(budget, credits, static_cast<bool>(sellers));
  core::CarriedRead read;
  // The carrying statement says which number its first free parameter has, and the placeholders
  // are renumbered from there. The variant is captured by value because this runs after the
  // function has returned.
  read.subquery = [v](int first) {
    // Keyed by variant and first number, since the same variant needs a different text at each
    // position it is carried in.
    thread_local std::map<std::pair<int, int>, std::string> built;
    auto [at, added] = built.try_emplace({v.index(), first});
    if (added) at->second = core::renumbered(warnings_query(v), first);
    return at->second;
  };
  read.params = warnings_params(customer_key, site, v, except_key);
  // Both callbacks are moved into the closure so they live as long as the read does. The sellers
  // are handed over before the warnings, so `take` can count on them having been delivered.
  read.take = [take = std::move(take), sellers = std::move(sellers)](const db::Recordset& rs) {
    if (sellers) sellers(customer_sellers_of(rs));
    take(warnings_of(rs));
  };
  return read;
}

HeaderShares header_shares(long type, const std::string& key) {
  // Only these two fixed prefixes enter the SQL text, and budget and order columns differ by
  // nothing else, so a column added here must exist in both tables.
  const std::string p = type == 1 ? "sebu" : "vivi";
  db::Recordset rs = conn().open(
      "SELECT " + p + "_sell_1_participacao_perc AS s1, " + p +
          "_sell_2_participacao_perc AS s2, " + p + "_emitente_comissao_cust_fkey AS issuer, " + p +
          "_emitente_comissao_percentual AS issuer_percent FROM " +
          (type == 1 ? "Sell_Order_Budget" : "Sell_Order") + " WHERE " + p + "_pkey = $1",
      {db::Value(key)});
  HeaderShares h;
  // An unknown document gives zero shares and no issuer, the same as a stored one with these
  // fields blank.
  if (rs.EOF_()) return h;
  h.seller1 = number_of(rs, "s1");
  h.seller2 = number_of(rs, "s2");
  h.issuer = core::trimmed(rs, "issuer");
  h.issuer_percent = number_of(rs, "issuer_percent");
  return h;
}

}  // namespace custom::quenda::store
