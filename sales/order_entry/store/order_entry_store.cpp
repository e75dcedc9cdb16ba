/*
 * Reads the stored orders and budgets and the registers behind the entry form, and makes a few
 * writes, all on the session's connection. The document type picks the path: a budget is mostly
 * handed to the budgets functions, while an order is read here with statements formatted from
 * kOrderTables. Opening a document gathers its items, instalments, participants, customer facts
 * and receivables in one batch. Several column lists are kept apart from the functions that read
 * their rows, so that wider statements can embed them; list and reader have to change together. A
 * single-value look-up that finds no row answers with empty text or 0.
 */
#include "sales/order_entry/store/order_entry_store.h"

#include <fmt/format.h>

#include <map>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_services.h"

namespace sales::order_entry {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Filled by position: each table name is followed by the prefix of its columns, and the statements
// join prefix and suffix themselves. Swapping two entries would still compile and would only show
// when a statement runs.
constexpr DocumentTables kBudgetTables{"Sell_Order_Budget",
                                       "sebu",
                                       "Sell_Order_Budget_Iten",
                                       "sebi",
                                       "Sell_Order_Budget_ToReceive",
                                       "setb",
                                       "Sell_Order_Budget_Participantes",
                                       "seba",
                                       "SEBU_"};
// A child table's link to its header is named from both prefixes: seli and vivi give
// seli_vivi_fkey, seto and vivi give seto_vivi_fkey.
constexpr DocumentTables kOrderTables{"Sell_Order",
                                      "vivi",
                                      "Sell_Order_Iten",
                                      "seli",
                                      "Sell_Order_ToReceive",
                                      "seto",
                                      "Sell_Order_Participantes",
                                      "sepa",
                                      "VIVI_"};

// The first column of the first row as trimmed text; empty without a row.
std::string scalar(std::string_view sql, std::initializer_list<db::Value> params) {
  // Only the first row is looked at, so a statement that can match several rows needs its own
  // ORDER BY to give a steady answer.
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Null and empty become 0, so a caller of this helper cannot tell a price that was not filled in
// from a price of zero.
double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

}  // namespace

// Every type other than kBudget is treated as an order. The reference points to a constant of this
// unit, so it stays valid for the whole run.
const DocumentTables& tables_of(int type) { return type == kBudget ? kBudgetTables : kOrderTables; }

// Hands back the open recordset, at its end when the key is unknown. The lateral join takes at
// most one export row, so an order with several still gives a single header row. The users' names
// come from subqueries, so a key that matches no user gives Null and does not lose the order.
db::Recordset header_row(int type, const std::string& key) {
  if (type == kBudget) return budgets::entry_header(key);
  // The names of the users of the last change and of the owner, and the export data (its
  // columns NULL when the order has none), come with the row.
  return conn().open(
      "SELECT h.*,"
      " (SELECT u.cuse_desc FROM VOQ_User u WHERE u.cuse_pkey = btrim(h.vivi_cuse_fkey)::citext)"
      " AS entry_user_name,"
      " (SELECT u.cuse_desc FROM VOQ_User u"
      "  WHERE u.cuse_pkey = btrim(h.vivi_owne_cuse_fkey)::citext) AS entry_owner_name,"
      " e.*"
      " FROM Sell_Order h LEFT JOIN LATERAL (SELECT * FROM Sell_Order_Exportacao x"
      "  WHERE x.seloe_vivi_fkey = h.vivi_pkey ORDER BY x.seloe_vivi_fkey LIMIT 1) e ON true"
      " WHERE h.vivi_pkey = $1",
      {db::Value(key)});
}

namespace {

// An order's receivables by their sequence (numeric sequences in number order).
constexpr const char* kReceivablesSql =
    "SELECT t.tore_prin_date, t.tore_due__date, t.tore_docu_numb, t.tore_valu, a.acpa_nome"
    " FROM Account_ToReceive t LEFT JOIN Account_Payment_Type a ON a.acpa_pkey ="
    " t.tore_acpa_fkey WHERE t.tore_vivi_fkey = $1 ORDER BY CASE WHEN t.tore_sequ ~"
    " '^[0-9]{1,9}$' THEN t.tore_sequ::text::int END, t.tore_sequ, t.tore_pkey";

// The customer's place, final-consumer and ISS flags and regime, with the branch's ISS rate: one
// row, of NULLs for no such customer.
db::Connection::Read customer_totals_read(const std::string& customer_key,
                                          const std::string& site) {
  // customer_totals_facts reads these columns by number, so their order is fixed and a new one
  // belongs at the end. cust_retem_issqn is selected twice, at 3 with Null turned into 0 and at 6
  // as stored. The outer SELECT 1 is what guarantees the row, and column 5 then tells whether a
  // customer was joined to it. The branch is matched on site_site, not on site_code as in
  // branch_state.
  return {
      "SELECT c.cust_coun::text, c.cust_stat::text, COALESCE(c.cust_consumidor_final, 0),"
      " COALESCE(c.cust_retem_issqn, 0), (SELECT site_aliquota_issqn FROM Site"
      " WHERE site_site = $2 ORDER BY site_pkey LIMIT 1), (c.cust_pkey IS NOT NULL)::int,"
      " c.cust_retem_issqn, c.cust_simples_nacional"
      " FROM (SELECT 1) AS one LEFT JOIN Customer c ON c.cust_pkey = $1",
      {db::Value(customer_key), db::Value(site)}};
}

// Makes no test for the end of the recordset: it relies on customer_totals_read giving exactly one
// row, even for an unknown customer. Another statement may be passed only if it keeps that promise
// and the same column order.
TotalsFacts customer_totals_facts(const db::Recordset& rs) {
  TotalsFacts f;
  f.coun = core::trimmed(rs, 0);
  f.stat = core::trimmed(rs, 1);
  // Null reads as 0, so a branch that is not found, or one without a rate, gives an ISS rate of 0.
  const auto at = [&](int column) {
    const db::Value v = rs.Fields(column).Value();
    return v.is_null() || v.is_empty() ? 0 : v.to_double();
  };
  f.final_consumer = at(2) != 0;
  f.withholds_iss = at(3) != 0;
  f.site_iss_rate = at(4);
  // The row exists either way, so this column and not the end of the recordset says whether the
  // customer is in the register.
  f.customer_found = core::flag(rs, 5);
  f.regime_withholds_iss = core::flag(rs, 6);
  f.simples_nacional = core::flag(rs, 7);
  return f;
}

// Only builds the statements and their parameters; item_rows runs them in its batch. The result
// has the same form as budgets::entry_reads gives for a budget, so one set of row callbacks can
// serve both types.
budgets::EntryReads order_entry_reads(const std::string& key, const std::string& customer_key) {
  const DocumentTables& t = kOrderTables;
  budgets::EntryReads r;
  // With {0} = seli, {1} = Sell_Order_Iten and {2} = vivi the filter becomes seli_vivi_fkey = $1;
  // {3} is the column list of the fiscal cache. The join to Product is an inner one, so a line
  // whose product is not in the register is left out of the rows and of the count item_rows
  // returns. The warehouse is joined loosely and may be missing.
  r.items = {fmt::format("SELECT i.*, p.prod_service AS svc,"
                         " (SELECT cp.cusp_refe FROM Customer_Product cp WHERE cp.cusp_prod_fkey ="
                         " btrim(i.{0}_prod_fkey) AND cp.cusp_cust_fkey = $2 ORDER BY cp.cusp_pkey"
                         " LIMIT 1) AS cust_ref, a.almx_desc AS almx_name, {3}"
                         " FROM {1} i JOIN Product p ON p.prod_pkey = i.{0}_prod_fkey"
                         " LEFT JOIN Almoxarifados a ON a.almx_pkey = i.{0}_almx_fkey"
                         " WHERE i.{0}_{2}_fkey = $1 ORDER BY i.{0}_orde, i.{0}_pkey",
                         t.i, t.items, t.h, fiscal::nf::ProductFiscalCache::select_list("p")),
             {db::Value(key), db::Value(customer_key)}};
  // The payment type is joined loosely, so an instalment without one still appears, with its name
  // Null. The key breaks ties between instalments of the same sequence.
  r.installments = {
      fmt::format("SELECT d.*, a.acpa_nome FROM {1} d LEFT JOIN Account_Payment_Type a"
                  " ON a.acpa_pkey = d.{0}_acpa_fkey WHERE d.{0}_{2}_fkey = $1"
                  " ORDER BY d.{0}_sequ, d.{0}_pkey",
                  t.t, t.installments, t.h),
      {db::Value(key)}};
  // The distributor is required and the payment condition is optional: a participant whose
  // distributor is gone drops out, one without a condition stays. The aliases Comissao and Valor
  // are the names item_rows reads the columns by.
  r.participants = {
      fmt::format("SELECT dist_pkey, dist_alia, {0}_comissao AS Comissao, tall_pkey, tall_desc,"
                  " {0}_valor AS Valor FROM {1} JOIN Distributor ON {0}_dist_fkey = dist_pkey"
                  " LEFT JOIN Installmenting ON {0}_tall_fkey = tall_pkey"
                  " WHERE {0}_{2}_fkey = $1 ORDER BY {0}_pkey",
                  t.p, t.participants, t.h),
      {db::Value(key)}};
  return r;
}

}  // namespace

// Calls `row` for each item line in the order of the statement and returns how many there were.
// The other answers go into `lists`, where instalments, participants and receivables are appended
// to what is already there, so the caller should pass lists that are still empty.
std::int64_t item_rows(int type, const std::string& key, const std::string& customer_key,
                       const std::string& site,
                       const std::function<void(const db::Recordset&)>& row, DocumentLists& lists) {
  // Has to stay a named local until the batch has run, because the entries below are built over
  // its statements and parameters.
  const budgets::EntryReads r = type == kBudget ? budgets::entry_reads(key, customer_key)
                                                : order_entry_reads(key, customer_key);
  const std::string p = tables_of(type).t;
  // The column names depend on the type: the days are setb_days for a budget and seto_days for an
  // order. The budget's statements have to yield the same suffixes and aliases, since the
  // callbacks do not ask which type they are reading.
  const std::string days = p + "_days", percentage = p + "_perc", payment = p + "_acpa_fkey";
  std::int64_t lines = 0;
  // Named so that the receivables entry can hold a span of one value over it; a temporary would be
  // gone before the batch runs.
  const db::Value order_key(key);
  std::vector<db::Connection::Rows> statements = {
      {r.items.sql, r.items.params,
       [&](const db::Recordset& rs) {
         ++lines;
         row(rs);
       }},
      {r.installments.sql, r.installments.params,
       [&](const db::Recordset& rs) {
         // The days are passed on as the raw value, so an instalment with no days stays distinct
         // from one of 0 days. The percentage goes on as text, empty when Null.
         lists.installments.push_back({rs.Fields(days).Value(),
                                       rs.Fields(percentage).Value().text_or_empty(),
                                       core::trimmed(rs, payment), core::trimmed(rs, "acpa_nome")});
       }},
      {r.participants.sql, r.participants.params, [&](const db::Recordset& rs) {
         lists.participants.push_back(
             {core::trimmed(rs, "dist_alia"), core::trimmed(rs, "tall_desc"),
              core::text_of(rs, "Comissao"), core::text_of(rs, "Valor"),
              core::trimmed(rs, "dist_pkey"), core::trimmed(rs, "tall_pkey")});
       }}};
  // Kept in a local for the same reason as the reads above. This statement gives a row for any
  // key, so lists.customer is set even when the customer does not exist.
  const db::Connection::Read customer = customer_totals_read(customer_key, site);
  statements.push_back({customer.sql, customer.params, [&](const db::Recordset& rs) {
                          lists.customer = customer_totals_facts(rs);
                        }});
  // Only orders are asked for receivables; for a budget that part of `lists` stays as the caller
  // passed it.
  if (type != kBudget)
    statements.push_back(
        {kReceivablesSql, std::span<const db::Value>(&order_key, 1), [&](const db::Recordset& rs) {
           // The fields do not follow the order of the columns: the payment type's name, column 4,
           // goes before the value, column 3, which is read by name.
           lists.receivables.push_back({rs.Fields(0).Value(), rs.Fields(1).Value(),
                                        core::text_of(rs, 2), core::trimmed(rs, 4),
                                        number(rs, "tore_valu")});
         }});
  // The entries above only describe the work. The callbacks run inside this call, so `lines` and
  // `lists` are complete only after it.
  conn().each_row_together(statements);
  return lines;
}

std::vector<std::string> linked_service_orders(const std::string& order_key) {
  // Without the service-order area no order is bound to any.
  const auto& linked = sales::sell_order_services().linked_service_orders;
  return linked ? linked(conn(), order_key) : std::vector<std::string>{};
}

// Reads the number from the database, so it answers with what is saved and not with what the form
// currently shows.
std::string stored_number(int type, const std::string& key) {
  if (type == kBudget) return budgets::stored_number(key);
  const DocumentTables& t = kOrderTables;
  return scalar(fmt::format("SELECT {0}_docu_numb FROM {1} WHERE {0}_pkey = $1", t.h, t.header),
                {db::Value(key)});
}

std::string stored_id(int type, const std::string& key) {
  if (type == kBudget) return budgets::stored_id(key);
  const DocumentTables& t = kOrderTables;
  return scalar(fmt::format("SELECT {0}_id FROM {1} WHERE {0}_pkey = $1", t.h, t.header),
                {db::Value(key)});
}

// Blanks around the number are ignored on both sides, so "120 " finds 120. The branch has to match
// as well, since the search is for the number within one branch. If several orders of the branch
// carry the number, the lowest key is taken.
std::string key_of_number(int type, const std::string& site, const std::string& number) {
  if (type == kBudget) return budgets::key_of_number(site, number);
  const DocumentTables& t = kOrderTables;
  return scalar(fmt::format("SELECT {0}_pkey FROM {1} WHERE {0}_site = $1 AND"
                            " btrim({0}_docu_numb) = btrim($2) ORDER BY {0}_pkey LIMIT 1",
                            t.h, t.header),
                {db::Value(site), db::Value(number)});
}

// Expects Customer under the alias c and the customer type under ct, so a statement that uses this
// list has to add kCustomerFactsType too. A customer whose type is missing or unknown counts as
// needing an address, because ct.cuty_pkey is then Null.
const char* const kCustomerFactsColumns =
    "c.cust_desc, c.cust_coun, c.cust_stat, c.cust_memo, c.cust_consumidor_final,"
    " c.cust_deli_adrr, c.cust_deli_numb, c.cust_deli_comp, c.cust_deli_zip,"
    " c.cust_deli_neib, c.cust_deli_city, c.cust_deli_stat, c.cust_deli_coun,"
    " ct.cuty_pkey IS NULL OR ct.cuty_obrg_adrr <> 0 AS needs_address, c.cust_tall_fkey,"
    " c.cust_carr_fkey, c.cust_sell_fkey, c.cust_sell2_fkey, c.cust_moty_fkey,"
    " c.cust_frete_padrao";
// Must stay a LEFT JOIN: an inner one would lose customers without a type, and the needs_address
// column relies on the Null this join leaves for them.
const char* const kCustomerFactsType =
    " LEFT JOIN Customer_Type ct ON ct.cuty_pkey = c.cust_cuty_fkey";

// The plain form of the read, for one customer on its own. Statements that need more in the same
// trip embed the two constants above and call customer_facts_of themselves, as customer_pick does.
CustomerFacts customer_facts(const std::string& key) {
  db::Recordset rs =
      conn().open(std::string("SELECT ") + kCustomerFactsColumns + " FROM Customer c" +
                      kCustomerFactsType + " WHERE c.cust_pkey = $1",
                  {db::Value(key)});
  return customer_facts_of(rs);
}

// Reads the current row by column name and does not move the recordset, so the statement may hold
// other columns and further rows. Any row counts as a customer found. Where the customer is only
// joined loosely, the caller has to check first that its key is not Null, as the product pick
// does.
CustomerFacts customer_facts_of(const db::Recordset& rs) {
  CustomerFacts c;
  if (rs.EOF_()) return c;
  c.found = true;
  c.desc = core::trimmed(rs, "cust_desc");
  c.coun = core::trimmed(rs, "cust_coun");
  c.stat = core::trimmed(rs, "cust_stat");
  c.memo = core::trimmed(rs, "cust_memo");
  c.final_consumer = core::flag(rs, "cust_consumidor_final");
  c.deli_adrr = core::trimmed(rs, "cust_deli_adrr");
  c.deli_numb = core::trimmed(rs, "cust_deli_numb");
  c.deli_comp = core::trimmed(rs, "cust_deli_comp");
  c.deli_zip = core::trimmed(rs, "cust_deli_zip");
  c.deli_neib = core::trimmed(rs, "cust_deli_neib");
  c.deli_city = core::trimmed(rs, "cust_deli_city");
  c.deli_stat = core::trimmed(rs, "cust_deli_stat");
  c.deli_coun = core::trimmed(rs, "cust_deli_coun");
  c.address_required = rs.Fields("needs_address").Value().to_bool();
  c.tall_fkey = core::trimmed(rs, "cust_tall_fkey");
  c.carr_fkey = core::trimmed(rs, "cust_carr_fkey");
  c.sell_fkey = core::trimmed(rs, "cust_sell_fkey");
  c.sell2_fkey = core::trimmed(rs, "cust_sell2_fkey");
  c.moty_fkey = core::trimmed(rs, "cust_moty_fkey");
  c.frete_padrao = core::trimmed(rs, "cust_frete_padrao");
  return c;
}

// The names carry no table alias, so a statement that embeds them can join only tables without
// columns of these names.
const char* const kProductFactsColumns =
    "prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit, prod_desc_tecn,"
    " prod_trib_situ_a, prod_trib_situ, prod_service, prod_defa_tax1, prod_defa_tax1_base,"
    " prod_defa_tax2, prod_defa_tax3, prod_sell_price";

ProductFacts product_facts(const std::string& key) {
  db::Recordset rs = conn().open(
      std::string("SELECT ") + kProductFactsColumns + " FROM Product WHERE prod_pkey = $1",
      {db::Value(key)});
  return product_facts_of(rs);
}

// A row whose prod_pkey is Null counts as not found. That is what the LEFT JOIN of line_registers
// gives for an unknown key; without the test such a line would come out as a product with empty
// texts and zero rates.
ProductFacts product_facts_of(const db::Recordset& rs) {
  ProductFacts p;
  if (rs.EOF_() || rs.Fields("prod_pkey").Value().is_null()) return p;
  p.found = true;
  p.key = core::trimmed(rs, "prod_pkey");
  p.bar_code = core::trimmed(rs, "prod_bar__code");
  p.desc = core::trimmed(rs, "prod_desc");
  p.alia = core::trimmed(rs, "prod_alia");
  p.unit = core::trimmed(rs, "prod_unit");
  p.desc_tecn = core::trimmed(rs, "prod_desc_tecn");
  p.trib_a = core::text_of(rs, "prod_trib_situ_a");
  p.trib_b = core::text_of(rs, "prod_trib_situ");
  p.service = core::flag(rs, "prod_service");
  p.icms = number(rs, "prod_defa_tax1");
  p.icms_base = number(rs, "prod_defa_tax1_base");
  p.ipi = number(rs, "prod_defa_tax2");
  p.iss = number(rs, "prod_defa_tax3");
  p.sell_price = number(rs, "prod_sell_price");
  return p;
}

// Reads the register facts and the list price of many lines in one statement. lists[i] belongs to
// product_keys[i], and result i answers key i, repeated keys included. List 4 takes the fourth
// element of the array, prod_sell_pric4; list 12 is outside 1 to 10 and takes the lowest price
// stored for the product in price list 12. If `lists` is shorter than the keys, the remaining
// lines get a Null list number and so price 0.
std::vector<LineRegister> line_registers(const std::vector<std::string>& product_keys,
                                         const std::vector<int>& lists) {
  std::vector<LineRegister> out(product_keys.size());
  if (product_keys.empty()) return out;
  // The numbers are turned into text because core::text_array is given strings here; the cast to
  // int[] in the statement makes them numbers again.
  std::vector<std::string> list_texts;
  for (int list : lists) list_texts.push_back(std::to_string(list));
  // A product missing from the register gives a row of NULLs: no facts, price 0.
  db::Recordset rs = conn().open(
      std::string("SELECT l.ord, ") + kProductFactsColumns +
          ", CASE WHEN l.list BETWEEN 1 AND 10 THEN (ARRAY[prod_sell_price, prod_sell_pric2,"
          " prod_sell_pric3, prod_sell_pric4, prod_sell_pric5, prod_sell_pric6, prod_sell_pric7,"
          " prod_sell_pric8, prod_sell_pric9, prod_sell_pric10])[l.list] ELSE (SELECT"
          " i.plpit_preco FROM Produto_Lista_Preco_Item i WHERE i.plpit_prolp_id = l.list AND"
          " i.plpit_prod_fkey = l.key ORDER BY i.plpit_preco LIMIT 1) END AS list_price"
          " FROM unnest($1::citext[], $2::int[]) WITH ORDINALITY AS l (key, list, ord)"
          " LEFT JOIN Product ON prod_pkey = l.key ORDER BY l.ord",
      {db::Value(core::text_array(product_keys)), db::Value(core::text_array(list_texts))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    // WITH ORDINALITY counts from 1 and the vector from 0: the row with ord 3 fills out[2].
    const auto at = static_cast<std::size_t>(rs.Fields("ord").Value().to_double()) - 1;
    // unnest gives as many rows as the longer array has entries. With two keys and three lists the
    // third row has index 2, outside the result, and is skipped.
    if (at >= out.size()) continue;
    out[at].facts = product_facts_of(rs);
    out[at].list_price = number(rs, "list_price");
  }
  return out;
}

// The customer's own reference for the product comes from a subquery, so a product without one
// still returns its unit, description and service flag. An unknown product gives a default
// LineFacts, with no mark that it was not found.
LineFacts line_facts(const std::string& product_key, const std::string& customer_key) {
  LineFacts l;
  db::Recordset rs = conn().open(
      "SELECT p.prod_unit, p.prod_desc_tecn, p.prod_service, (SELECT cp.cusp_refe FROM"
      " Customer_Product cp WHERE cp.cusp_prod_fkey = p.prod_pkey AND cp.cusp_cust_fkey = $2"
      " ORDER BY cp.cusp_pkey LIMIT 1) FROM Product p WHERE p.prod_pkey = $1",
      {db::Value(product_key), db::Value(customer_key)});
  if (rs.EOF_()) return l;
  l.unit = core::trimmed(rs, 0);
  l.desc_tecn = core::trimmed(rs, 1);
  l.service = core::flag(rs, 2);
  l.customer_reference = core::trimmed(rs, 3);
  return l;
}

// A bar code may belong to more than one product; the lowest key wins, so repeated look-ups of the
// same code agree.
std::string product_key_of_code(const std::string& bar_code) {
  return scalar(
      "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(bar_code)});
}

std::string warehouse_name(const std::string& warehouse_key) {
  return scalar("SELECT almx_desc FROM Almoxarifados WHERE almx_pkey = $1",
                {db::Value(warehouse_key)});
}

// Prices the product from the items of its technical sheet. For a dollar currency it adds quantity
// times dollar price: 2 at 3.00 and 1 at 5.00 give 11.00. The dollar flag is tested before the
// euro flag, and a currency with neither gives 0. The inner SELECT is a sum without GROUP BY, so
// it gives a row even for a product without a sheet, which then costs 0. An unknown currency also
// answers 0.
db::Value foreign_currency_price(const std::string& currency_key, const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT CASE WHEN m.mone_dolar_americano <> 0 THEN s.dolar"
      "            WHEN m.mone_euro <> 0 THEN s.euro ELSE 0 END"
      " FROM Monetary m,"
      " (SELECT coalesce(sum(i.prmi_qty * i.prmi_preco_dolar), 0) AS dolar,"
      "         coalesce(sum(i.prmi_preco_euro), 0) AS euro"
      "    FROM Product p JOIN Product_Mount pm ON pm.prmo_pkey = p.prod_prmo_fkey"
      "    JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = pm.prmo_pkey"
      "   WHERE p.prod_pkey = $2) s"
      " WHERE m.mone_pkey = $1",
      {db::Value(currency_key), db::Value(product_key)});
  return rs.EOF_() ? db::Value(0.0) : rs.Fields(0).Value();
}

std::string beneficiary_description(const std::string& key) {
  return scalar("SELECT pobe_nome FROM Pontuacao_Beneficiarios WHERE pobe_pkey = $1",
                {db::Value(key)});
}
std::string customer_description(const std::string& key) {
  return scalar("SELECT cust_desc FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
}
std::string seller_description(const std::string& key) {
  return scalar("SELECT sell_alia FROM Seller WHERE sell_pkey = $1", {db::Value(key)});
}
// Answers only for a condition that is active and offered for sales. Flags left Null count in its
// favour: not inactive, and available. An empty answer can therefore mean a barred condition as
// well as an unknown one; condition_any_description leaves both tests out.
std::string condition_description(const std::string& key) {
  return scalar(
      "SELECT tall_desc FROM Installmenting WHERE tall_pkey = $1 AND COALESCE(tall_inativo, 0) = 0"
      " AND COALESCE(tall_disponivel_vendas, 1) = 1",
      {db::Value(key)});
}
// An alias made only of blanks counts as missing, and the carrier's full description is given in
// its place.
std::string carrier_description(const std::string& key) {
  return scalar(
      "SELECT COALESCE(NULLIF(btrim(carr_alia), ''), carr_desc) FROM Carrier"
      " WHERE carr_pkey = $1",
      {db::Value(key)});
}
std::string cash_flow_description(const std::string& key) {
  return scalar("SELECT cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1", {db::Value(key)});
}
std::string user_description(const std::string& key) {
  return scalar("SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = $1", {db::Value(key)});
}

// Lists the sale movements that are in use (a Null moty_stat counts as 0) and enabled for the
// document type: moty_orc_pv for budgets, moty_pv for orders. A type without a code shows the last
// four characters of its key. The code is padded to four places, so "12" gives "12   - " before
// the description. The column name put into the statement is one of two literals.
std::vector<ListEntry> movement_types(int type, const std::string& /*site*/) {
  std::vector<ListEntry> out;
  db::Recordset rs = conn().open(
      fmt::format("SELECT moty_pkey, COALESCE(moty_code, right(moty_pkey, 4)) AS code, moty_desc"
                  " FROM Moviment_Type WHERE COALESCE(moty_stat, 0) = 0 AND {} = 1"
                  " AND moty_venda = 1 ORDER BY moty_desc, moty_pkey",
                  type == kBudget ? "COALESCE(moty_orc_pv, 0)" : "COALESCE(moty_pv, 0)"));
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back(
        {fmt::format("{:<4} - {}", core::trimmed(rs, "code"), core::trimmed(rs, "moty_desc")),
         core::trimmed(rs, "moty_pkey")});
  }
  return out;
}

std::vector<ListEntry> transport_profiles() {
  std::vector<ListEntry> out;
  db::Recordset rs =
      conn().open("SELECT ptran_id, ptran_nome FROM Perfil_Transporte ORDER BY ptran_id");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1), core::trimmed(rs, 0)});
  return out;
}

// With several carriers stored for one state, the row with the lowest caruf_id decides.
std::string carrier_of_state(const std::string& state) {
  return scalar(
      "SELECT caruf_carr_fkey FROM Carrier_UF WHERE caruf_uf = $1 ORDER BY caruf_id"
      " LIMIT 1",
      {db::Value(state)});
}

std::vector<ListEntry> fiscal_histories() {
  std::vector<ListEntry> out;
  db::Recordset rs = conn().open(
      "SELECT hifs_id, hifs_code, hifs_nome, hifs_desc FROM Historicos_Fiscais ORDER BY hifs_id");
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The entry shows the name, or the longer description when the name is blank. The id behind it
    // is what fiscal_history_text expects.
    const std::string name = core::trimmed(rs, 2);
    out.push_back({core::text_of(rs, 1) + " - " + (name.empty() ? core::trimmed(rs, 3) : name),
                   core::trimmed(rs, 0)});
  }
  return out;
}

std::string fiscal_history_text(const std::string& id) {
  // Checks the text before std::stoi sees it, which would throw on an empty text and read "12a" as
  // 12. Nine digits is the limit because 999999999 still fits an int while a ten-digit number may
  // not. Text that fails the check gives an empty answer without a statement.
  if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9)
    return {};
  return scalar("SELECT hifs_desc FROM Historicos_Fiscais WHERE hifs_id = $1",
                {db::Value(std::stoi(id))});
}

std::vector<ListEntry> freight_modes() {
  std::vector<ListEntry> out;
  db::Recordset rs = conn().open(
      "SELECT stfrt_id, stfrt_nome FROM SPED_Tipo_Frete WHERE stfrt_id IS NOT NULL"
      " ORDER BY stfrt_id");
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1), core::trimmed(rs, 0)});
  }
  return out;
}

std::vector<ListEntry> warehouses() {
  std::vector<ListEntry> out;
  db::Recordset rs =
      conn().open("SELECT almx_pkey, almx_desc FROM Almoxarifados ORDER BY almx_desc, almx_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 1), core::trimmed(rs, 0)});
  }
  return out;
}

// The keys of the map are in lower case, because the citext comparison finds products whatever the
// case asked for; callers have to lower their key before looking it up. A product that is not in
// the register has no entry.
std::unordered_map<std::string, ProductWeights> product_weights(
    const std::vector<std::string>& product_keys) {
  std::unordered_map<std::string, ProductWeights> out;
  if (product_keys.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, prod_peso_bruto, prod_peso_liquido, prod_cubagem_altura,"
      " prod_cubagem_largura, prod_cubagem_comprimento FROM Product"
      " WHERE prod_pkey = ANY ($1::citext[])",
      {db::Value(core::text_array(product_keys))});
  // Reads from the row the recordset stands on at that moment, so it may be called only inside the
  // loop below.
  const auto two = [&](const char* field) {
    return vb::Val(Marn_Generic::SqlNumber(rs.Fields(field).Value(), 2));
  };
  for (; !rs.EOF_(); rs.MoveNext())
    out[vb::LCase(core::trimmed(rs, 0))] = {two("prod_peso_bruto"), two("prod_peso_liquido"),
                                            two("prod_cubagem_altura"), two("prod_cubagem_largura"),
                                            two("prod_cubagem_comprimento")};
  return out;
}

// The text takes the customer as $1 and the product as $2 and has to yield the columns price, numb
// and regi, which last_price reads by name. The budgets' statement is bound by the same agreement.
std::string last_price_sql(int type) {
  if (type == kBudget) return budgets::last_price_sql();
  const DocumentTables& t = kOrderTables;
  const std::string h = t.h, i = t.i;
  // The customer's sale orders newest first (undated last, the greater key first on one
  // date), each asked for its first line of the product; the lateral side runs inside the
  // loop over the orders in their order, so the read stops at the first order holding the
  // product instead of looking into every order the customer ever made. The outer order is
  // the inner one again, which the loop already gives: it costs no sort, and the answer does
  // not hang on the plan the server picks.
  return fmt::format(
      "SELECT l.{1}_unit_pric AS price, d.{0}_docu_numb AS numb, d.{0}_regi_date AS regi"
      " FROM (SELECT d.{0}_pkey, d.{0}_docu_numb, d.{0}_regi_date FROM {2} d"
      " JOIN Moviment_Type m ON m.moty_pkey = d.{0}_moty_fkey AND m.moty_venda = 1"
      " WHERE d.{0}_cust_fkey = (SELECT c.cust_pkey FROM Customer c WHERE c.cust_pkey = $1)"
      " ORDER BY d.{0}_regi_date DESC NULLS LAST, d.{0}_pkey DESC) d"
      " CROSS JOIN LATERAL (SELECT l.{1}_unit_pric FROM {3} l WHERE l.{1}_{4}_fkey = d.{0}_pkey"
      " AND l.{1}_prod_fkey = $2 ORDER BY l.{1}_pkey LIMIT 1) l"
      " ORDER BY d.{0}_regi_date DESC NULLS LAST, d.{0}_pkey DESC LIMIT 1",
      h, i, t.header, t.items, "vivi");
}

// A blank customer or product ends the search before any statement runs. Nullopt means that no
// earlier sale was found, which is different from an earlier sale whose price is 0.
std::optional<LastPrice> last_price(int type, const std::string& customer_key,
                                    const std::string& product_key) {
  if (vb::Trim(customer_key).empty() || vb::Trim(product_key).empty()) return std::nullopt;
  db::Recordset rs =
      conn().open(last_price_sql(type), {db::Value(customer_key), db::Value(product_key)});
  if (rs.EOF_()) return std::nullopt;
  return LastPrice{number(rs, "price"), core::trimmed(rs, "numb"), rs.Fields("regi").Value()};
}

std::string distributor_alias(const std::string& key) {
  return scalar("SELECT dist_alia FROM Distributor WHERE dist_pkey = $1", {db::Value(key)});
}

std::string distributor_type(const std::string& key) {
  return scalar("SELECT dist_dity_fkey FROM Distributor WHERE dist_pkey = $1", {db::Value(key)});
}

// A multiple stored as 0 is read as 1. A result of 0 therefore means that the product has no
// technical sheet, or that its multiple is Null, and callers must not divide by it unchecked.
double packaging_multiple(const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT CASE WHEN m.prmo_embalagem_multiplo = 0 THEN 1 ELSE m.prmo_embalagem_multiplo END"
      " AS multiple FROM Product p JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey"
      " WHERE p.prod_pkey = $1",
      {db::Value(product_key)});
  return rs.EOF_() ? 0 : number(rs, "multiple");
}

double replacement_cost(const std::string& product_key) {
  db::Recordset rs = conn().open("SELECT prod_buy__pric FROM Product WHERE prod_pkey = $1",
                                 {db::Value(product_key)});
  return rs.EOF_() ? 0 : number(rs, "prod_buy__pric");
}

std::string product_family(const std::string& product_key) {
  return scalar("SELECT prod_fal3_fkey FROM Product WHERE prod_pkey = $1",
                {db::Value(product_key)});
}

// The list number becomes part of a column name, so the range test has to come first: it limits
// the name to the ten price columns. List 1 reads prod_sell_price and list 4 reads
// prod_sell_pric4. Other numbers give 0 without a statement.
double product_list_price(const std::string& product_key, int list) {
  if (list < 1 || list > 10) return 0;
  const std::string column = list == 1 ? "prod_sell_price" : fmt::format("prod_sell_pric{}", list);
  db::Recordset rs = conn().open("SELECT " + column + " AS price FROM Product WHERE prod_pkey = $1",
                                 {db::Value(product_key)});
  return rs.EOF_() ? 0 : number(rs, "price");
}

// The product counts as a parent when its prod_progr_id is filled and not 0. An unknown product is
// not one, since the statement then returns no row.
bool is_grade_parent(const std::string& product_key) {
  return !conn()
              .open("SELECT 1 FROM Product WHERE prod_pkey = $1 AND ISNULL(prod_progr_id, 0) <> 0",
                    {db::Value(product_key)})
              .EOF_();
}

// If the list holds the product more than once, the lowest price is taken: 7.50 and 8.00 give
// 7.50. line_registers applies the same rule to lists outside 1 to 10, and the two have to agree
// for a line to be priced alike on both paths.
double named_list_price(const std::string& product_key, int list) {
  db::Recordset rs = conn().open(
      "SELECT plpit_preco AS price FROM Produto_Lista_Preco_Item WHERE plpit_prolp_id = $1 AND"
      " plpit_prod_fkey = $2 ORDER BY plpit_preco LIMIT 1",
      {db::Value(list), db::Value(product_key)});
  return rs.EOF_() ? 0 : number(rs, "price");
}

// With several prices stored for the pair, the row with the lowest cupr_pkey decides, which need
// not be the lowest price. A result of 0 means no row or a price that is Null or 0.
double contract_price(const std::string& product_key, const std::string& customer_key) {
  db::Recordset rs = conn().open(
      "SELECT cupr_pric AS price FROM Customer_Price WHERE cupr_prod_fkey = $1 AND"
      " cupr_cust_fkey = $2 ORDER BY cupr_pkey LIMIT 1",
      {db::Value(product_key), db::Value(customer_key)});
  return rs.EOF_() ? 0 : number(rs, "price");
}

// The same check as in fiscal_history_text: digits only and at most nine, so that std::stoi can
// neither throw nor overflow. Anything else has no alias.
std::string named_list_alias(const std::string& list_number) {
  if (list_number.empty() || list_number.find_first_not_of("0123456789") != std::string::npos ||
      list_number.size() > 9)
    return {};
  return scalar("SELECT prolp_joke_01 FROM Produto_Lista_Preco WHERE prolp_id = $1",
                {db::Value(std::stoi(list_number))});
}

// Loads the fiscal facts of all the given products for one movement into a cache the caller
// shares. This is a different read from the product_facts that takes a single key; only the name
// is the same.
std::shared_ptr<fiscal::nf::ProductFiscalCache> product_facts(
    const std::string& movement_key, const std::vector<std::string>& product_keys) {
  auto facts = std::make_shared<fiscal::nf::ProductFiscalCache>(conn(), movement_key);
  facts->load(product_keys);
  return facts;
}

// Reads the customer's row here and leaves the products to the overload below, which takes facts
// already read. A caller that has run item_rows holds those facts in lists.customer and can call
// that overload directly, without reading the customer again.
TotalsFacts totals_facts(const std::string& customer_key, const std::string& site,
                         const std::vector<std::string>& product_keys,
                         const fiscal::nf::ProductFiscalCache& products) {
  const db::Connection::Read read = customer_totals_read(customer_key, site);
  return totals_facts(customer_totals_facts(conn().open(read.sql, read.params)), product_keys,
                      products);
}

// Takes the facts by value, fills in the products' tax facts from the cache and returns the
// completed copy; the caller's own facts are not changed.
TotalsFacts totals_facts(TotalsFacts f, const std::vector<std::string>& product_keys,
                         const fiscal::nf::ProductFiscalCache& products) {
  for (const std::string& key : product_keys) {
    const fiscal::nf::ProductFiscal* p = products.find(key);
    // A product the cache does not know gets no entry at all, so whoever reads f.products has to
    // expect a key to be missing.
    if (!p || !p->found) continue;
    const db::Value service = p->column("prod_service");
    // The key goes in lower case and emplace keeps the first entry, so a product that stands on
    // several lines, or is written as "AB1" and "ab1", is held once.
    f.products.emplace(vb::LCase(key),
                       ProductTaxFacts{p->text("prod_trib_situ_a"),
                                       !service.is_null() && service.to_double() != 0});
  }
  return f;
}

TotalsFacts totals_facts(const std::string& customer_key, const std::string& site,
                         const std::vector<std::string>& product_keys) {
  // The cache made here is a temporary that lives until the inner call has returned. That is long
  // enough, because the result is built by value and keeps copies of what it needs from the
  // customer's row.
  return totals_facts(customer_key, site, product_keys, *product_facts("", product_keys));
}

std::vector<ListEntry> currencies() {
  std::vector<ListEntry> out;
  db::Recordset rs = conn().open("SELECT mone_pkey, mone_desc FROM Monetary ORDER BY mone_pkey");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1), core::trimmed(rs, 0)});
  return out;
}

// Gives the same value as product_list_price does for list 4, with 0 for an unknown product or a
// Null price.
double list4_price(const std::string& product_key) {
  db::Recordset rs = conn().open("SELECT prod_sell_pric4 FROM Product WHERE prod_pkey = $1",
                                 {db::Value(product_key)});
  return rs.EOF_() ? 0 : number(rs, "prod_sell_pric4");
}

// Looks for a rule of the city first and falls back on the rule of the whole state. Nullopt says
// that neither exists, which is different from a rule with a percentage of 0. Among several rules
// of the same place the lowest frtrg_id decides.
std::optional<FreightRule> freight_rule(const std::string& state, const std::string& city) {
  constexpr const char* kColumns = "SELECT frtrg_nome, frtrg_percentual, frtrg_valor_minimo";
  db::Recordset rs = conn().open(std::string(kColumns) +
                                     " FROM Frete_Regiao WHERE frtrg_uf = $1 AND frtrg_cidade = $2"
                                     " ORDER BY frtrg_id LIMIT 1",
                                 {db::Value(state), db::Value(city)});
  // The state's own rule is the one stored with a blank or Null city. A city with no row of its
  // own therefore takes it, while a city with a row does not reach this second statement.
  if (rs.EOF_()) {
    rs = conn().open(std::string(kColumns) +
                         " FROM Frete_Regiao WHERE frtrg_uf = $1 AND"
                         " COALESCE(btrim(frtrg_cidade), '') = '' ORDER BY frtrg_id LIMIT 1",
                     {db::Value(state)});
  }
  if (rs.EOF_()) return std::nullopt;
  return FreightRule{core::text_of(rs, 0), number(rs, "frtrg_percentual"),
                     number(rs, "frtrg_valor_minimo")};
}

bool has_freight_rules() { return scalar("SELECT 1 FROM Frete_Regiao LIMIT 1", {}) == "1"; }

std::pair<std::string, std::string> customer_place(const std::string& customer_key) {
  db::Recordset rs = conn().open("SELECT cust_stat, cust_city FROM Customer WHERE cust_pkey = $1",
                                 {db::Value(customer_key)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

namespace {

// The plan's columns, a row per day line (one row of NULL lines for a condition without any),
// in their order: `plan_line` counts them.
const char* const kConditionPlanColumns =
    "CASE WHEN COALESCE(t.tall_inativo, 0) = 0 AND COALESCE(t.tall_disponivel_vendas, 1) = 1"
    " THEN t.tall_desc END AS active_desc,"
    " t.tall_util_day, t.tall_desvio, t.tall_embutir_ipi_parcela_1,"
    " t.tall_embutir_icmsst_parcela_1, t.tall_embutir_frete_parcela_1,"
    " d.tald_pkey IS NOT NULL AS has_line, d.tald_days,"
    " d.tald_perc, d.tald_ipi, d.tald_icms_st, a.acpa_pkey, a.acpa_nome,"
    " GETDATE() AS server_now,"
    " row_number() OVER (ORDER BY d.tald_days, d.tald_sequ, d.tald_pkey) AS plan_line";
// The condition's own payment type covers every instalment, as the register says
// ("Selecionar o Tipo de Pagamento abaixo nas parcelas"); a day line's is the fallback.
const char* const kConditionPlanJoins =
    " FROM Installmenting t LEFT JOIN Installmenting_Day d ON d.tald_tall_fkey = t.tall_pkey"
    " LEFT JOIN Account_Payment_Type a ON d.tald_pkey IS NOT NULL AND a.acpa_pkey ="
    " COALESCE(NULLIF(btrim(t.tall_acpa_fkey), ''), d.tald_acpa_fkey)";

}  // namespace

// condition_key is a piece of SQL put into the text, not a key value: callers pass "$1" or a
// column expression such as "btrim(c.cust_tall_fkey)". Text typed by a user must not come in here.
// The result is ready to stand alone or inside a LATERAL join.
const std::string& condition_plan_subquery(const char* condition_key) {
  thread_local std::map<std::string, std::string> built;
  // Each expression is built once per thread and then reused. The map is thread_local, so it needs
  // no lock, and a std::map does not move its entries, so references returned earlier stay valid
  // when others are added.
  auto [at, added] = built.try_emplace(condition_key);
  if (added)
    at->second = std::string("SELECT ") + kConditionPlanColumns + kConditionPlanJoins +
                 " WHERE t.tall_pkey = " + condition_key;
  return at->second;
}

// Starts at the current row and leaves the recordset at its end, so other columns of the same rows
// have to be read before this call. It serves both condition_plan and the wider statement of
// customer_pick, and it relies on the rows coming in plan_line order.
ConditionPlan condition_plan_of(db::Recordset& rs) {
  ConditionPlan plan;
  // An unknown condition shows in two ways: on its own the statement gives no row, and inside
  // customer_pick the LEFT JOIN gives one row with plan_line Null. Both lead to an empty plan.
  if (rs.EOF_() || rs.Fields("plan_line").Value().is_null()) return plan;
  // Set before the test for day lines, so a condition without any still returns its description.
  // For an inactive condition, or one not offered for sales, the text is empty although its lines
  // are read all the same.
  plan.description = core::trimmed(rs, "active_desc");
  // A condition without day lines has no plan.
  if (!core::flag(rs, "has_line")) return plan;
  plan.day_rule = static_cast<int>(number(rs, "tall_util_day"));
  // Only 2 is kept as a rule of its own; 0, Null or any other number becomes 1.
  if (plan.day_rule != 2) plan.day_rule = 1;
  plan.deviation = core::trimmed(rs, "tall_desvio");
  plan.embed_ipi = core::flag(rs, "tall_embutir_ipi_parcela_1");
  plan.embed_st = core::flag(rs, "tall_embutir_icmsst_parcela_1");
  plan.embed_freight = core::flag(rs, "tall_embutir_frete_parcela_1");
  // The date comes from the database with the rows, so the plan does not depend on the clock of
  // the machine the form runs on. It is taken before the loop moves past the first row.
  plan.server_now = rs.Fields("server_now").Value().as_date();
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The payment type's key and name are empty when neither the condition nor the day line names
    // a type that exists.
    plan.lines.push_back({static_cast<long>(number(rs, "tald_days")), number(rs, "tald_perc"),
                          core::flag(rs, "tald_ipi"), core::flag(rs, "tald_icms_st"),
                          core::trimmed(rs, "acpa_pkey"), core::trimmed(rs, "acpa_nome")});
  }
  return plan;
}

ConditionPlan condition_plan(const std::string& condition_key) {
  // plan_line only numbers the rows and does not order the answer, so the ORDER BY has to be given
  // here as well.
  db::Recordset rs = conn().open(condition_plan_subquery("$1") + " ORDER BY plan_line",
                                 {db::Value(condition_key)});
  return condition_plan_of(rs);
}

std::string payment_type_name(const std::string& key) {
  return scalar("SELECT acpa_nome FROM Account_Payment_Type WHERE acpa_pkey = $1",
                {db::Value(key)});
}

// The document with except_key is left out of the search, so a document being saved again does not
// clash with its own number. The number is looked for within one branch; the same number in
// another branch does not count.
bool number_used(int type, const std::string& site, const std::string& number,
                 const std::string& except_key) {
  if (type == kBudget) return budgets::number_used_by_other(site, number, except_key);
  const DocumentTables& t = kOrderTables;
  return !scalar(fmt::format("SELECT 1 FROM {1} WHERE {0}_docu_numb = $1 AND {0}_site = $2 AND"
                             " {0}_pkey <> $3 LIMIT 1",
                             t.h, t.header),
                 {db::Value(number), db::Value(site), db::Value(except_key)})
              .empty();
}

std::string stored_customer(int type, const std::string& key) {
  if (type == kBudget) return budgets::stored_customer(key);
  const DocumentTables& t = kOrderTables;
  return scalar(fmt::format("SELECT {0}_cust_fkey FROM {1} WHERE {0}_pkey = $1", t.h, t.header),
                {db::Value(key)});
}

// Only a stored 1 asks for a release. Null counts as 0, and an unknown condition gives empty text,
// so both answer false.
bool condition_needs_release(const std::string& condition_key) {
  return scalar("SELECT COALESCE(tall_security, 0) FROM Installmenting WHERE tall_pkey = $1",
                {db::Value(condition_key)}) == "1";
}

// The limit applies only to sellers who have at least one row in Seller_Ramo; a seller without
// rows may sell to anyone. A seller with rows for two branches of trade is barred from a customer
// of a third, and also from a customer whose cust_ramo_fkey is Null or who does not exist, since
// neither can match a row.
bool seller_barred_from_customer(const std::string& seller_key, const std::string& customer_key) {
  return scalar(
             "SELECT 1 WHERE EXISTS (SELECT 1 FROM Seller_Ramo WHERE sera_sell_fkey = $1) AND NOT"
             " EXISTS (SELECT 1 FROM Seller_Ramo r JOIN Customer c ON c.cust_ramo_fkey ="
             " r.sera_ramo_fkey WHERE r.sera_sell_fkey = $1 AND c.cust_pkey = $2)",
             {db::Value(seller_key), db::Value(customer_key)}) == "1";
}

// What is open is the ordered quantity less the invoiced and the cancelled, but not below 0: 10
// ordered, 4 invoiced and 1 cancelled leave 5, while 10 ordered and 12 invoiced leave 0. Lines
// with nothing open are returned too, so a caller that wants only open ones has to filter.
std::vector<OpenLine> open_lines(const std::string& order_key) {
  std::vector<OpenLine> out;
  db::Recordset rs = conn().open(
      "SELECT seli_pkey, GREATEST(COALESCE(seli_qty, 0) - COALESCE(seli_qty_faturado, 0) -"
      " COALESCE(seli_qty_cancelado, 0), 0) AS open FROM Sell_Order_Iten"
      " WHERE seli_vivi_fkey = $1 ORDER BY seli_orde, seli_pkey",
      {db::Value(order_key)});
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), number(rs, "open")});
  return out;
}

// Puts the quantity into both seli_qty_faturar and seli_qty_conferido, replacing what they held.
// The UPDATE works out the open quantity again by the rule of open_lines and caps the request with
// it: 8 asked for with 5 open stores 5. An invoice made since open_lines was read is therefore
// taken into account. If the rule changes, both places have to change.
void release_line(const std::string& line_key, double qty) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = LEAST($2::numeric, GREATEST(COALESCE(seli_qty,"
      " 0) - COALESCE(seli_qty_faturado, 0) - COALESCE(seli_qty_cancelado, 0), 0)),"
      " seli_qty_conferido = LEAST($2::numeric, GREATEST(COALESCE(seli_qty, 0) -"
      " COALESCE(seli_qty_faturado, 0) - COALESCE(seli_qty_cancelado, 0), 0))"
      " WHERE seli_pkey = $1",
      {db::Value(line_key), db::Value(qty)});
}

void link_service_orders(const std::vector<std::string>& service_orders,
                         const std::string& order_key) {
  const auto& link = sales::sell_order_services().link_service_orders;
  // When no service-order area has set this function, the call does nothing and raises nothing,
  // which matches linked_service_orders returning an empty list.
  if (link) link(service_orders, order_key);
}

// generate_series gives one row per key wanted, so three keys cost one trip to the database and
// not three. A count of 0 or less returns an empty list without asking.
std::vector<std::string> new_keys(int count) {
  if (count <= 0) return {};
  return core::first_column(
      conn().open("SELECT NEWID() FROM generate_series(1, $1::int)", {db::Value(count)}));
}

// Runs the deletion in a transaction of its own and commits only after the rows have been deleted.
// `source` is passed on to the transaction scope.
void delete_provisional_composition(const std::string& prbc_key, const std::string& source) {
  Marn_Generic::TransactionScope tx(source);
  delete_composition_rows(prbc_key);
  tx.commit();
}

// Opens no transaction itself, so this is the form to call as one step of a larger piece of work
// that already has one.
void delete_composition_rows(const std::string& prbc_key) { budgets::delete_composition(prbc_key); }

}  // namespace sales::order_entry

namespace sales::order_entry {

namespace {

// Reads by position: the text to show, the key, then the flag that marks the default entry. A
// statement passed in has to select its columns in that order.
std::vector<FlaggedEntry> flagged(std::string_view sql) {
  std::vector<FlaggedEntry> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::flag(rs, 2)});
  return out;
}

}  // namespace

// The description goes through COALESCE because joining a Null with || would make the whole text
// Null and leave the channel without a label.
std::vector<FlaggedEntry> sales_channels() {
  return flagged(
      "SELECT cana_pkey || ' - ' || btrim(COALESCE(cana_desc, '')), cana_pkey,"
      " cana_default FROM Canais ORDER BY cana_desc, cana_pkey");
}

std::vector<FlaggedEntry> order_positions() {
  return flagged(
      "SELECT sopo_code || ' - ' || COALESCE(sopo_desc, ''), sopo_pkey, sopo_default"
      " FROM Sell_Order_Position ORDER BY sopo_code, sopo_pkey");
}

// When several rows share the site code, the one with the lowest site_pkey decides. The answer is
// in upper case, so comparisons with it should be as well.
std::string branch_country(const std::string& site_code) {
  return vb::UCase(scalar("SELECT site_coun FROM Site WHERE site_code = $1 ORDER BY site_pkey",
                          {db::Value(site_code)}));
}

// IS DISTINCT FROM also lets through the provinces whose country is Null, which a plain <> would
// drop without notice.
std::vector<std::string> foreign_provinces() {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(
           "SELECT stap_alia FROM State_Province WHERE stap_coun_fkey IS DISTINCT FROM '01001'"
           " ORDER BY stap_alia");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(core::trimmed(rs, 0));
  return out;
}

// Use 1 fits every sale; use 2 is added for a term sale and use 3 for one that is not. The
// customer narrows the list only when payment types are stored for that customer: with two stored,
// only those two can appear, and with none, or with an empty customer key, all active types of the
// right use are offered.
std::vector<ListEntry> payment_types_for(bool term, const std::string& customer_key) {
  std::vector<ListEntry> out;
  db::Recordset rs = conn().open(
      "SELECT acpa_pkey, acpa_nome FROM Account_Payment_Type WHERE COALESCE(acpa_inativo, 0) = 0"
      " AND acpa_tipo_uso IN (1, $1) AND ($2 = '' OR NOT EXISTS (SELECT 1 FROM"
      " Customer_Account_Payment_Type WHERE cupt_cust_fkey = $2) OR acpa_pkey IN (SELECT"
      " cupt_acpa_fkey FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey = $2))"
      " ORDER BY acpa_pkey",
      {db::Value(term ? 2 : 3), db::Value(customer_key)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1), core::trimmed(rs, 0)});
  return out;
}

// A cash flow of any other nature gives empty text, just like an unknown key, so the caller can
// refuse both with one test. cash_flow_description accepts every nature.
std::string income_cash_flow_description(const std::string& key) {
  return scalar("SELECT cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1 AND cafl_natu = 'I'",
                {db::Value(key)});
}

std::string cash_flow_code(const std::string& key) {
  return scalar("SELECT cafl_code FROM Cash_Flow WHERE cafl_pkey = $1", {db::Value(key)});
}

std::string condition_code(const std::string& key) {
  return scalar("SELECT tall_code FROM Installmenting WHERE tall_pkey = $1", {db::Value(key)});
}

// Finds the condition whatever its state, so a document saved earlier can still show a condition
// that has since been made inactive.
std::string condition_any_description(const std::string& key) {
  return scalar("SELECT tall_desc FROM Installmenting WHERE tall_pkey = $1", {db::Value(key)});
}

double seller_rate(const std::string& key) {
  db::Recordset rs = conn().open("SELECT COALESCE(sell_rate, 0) FROM Seller WHERE sell_pkey = $1",
                                 {db::Value(key)});
  // The statement already turns a Null rate into 0, so the value can be converted directly; only
  // the missing row has to be tested.
  return rs.EOF_() ? 0 : rs.Fields(0).Value().to_double();
}

// Only distributors with status 2 answer. distributor_alias gives the alias whatever the status,
// for documents that already name the distributor.
std::string active_distributor_alias(const std::string& key) {
  return scalar("SELECT dist_alia FROM Distributor WHERE dist_pkey = $1 AND dist_status = '2'",
                {db::Value(key)});
}

// Returns the key as the register holds it, or empty text when there is no such distributor, so
// one call both checks the key and gives its stored spelling.
std::string distributor_stored_key(const std::string& key) {
  return scalar("SELECT dist_pkey FROM Distributor WHERE dist_pkey = $1", {db::Value(key)});
}

// No test for a missing row is needed: a sum without GROUP BY gives exactly one row, and COALESCE
// makes it 0 for a beneficiary without entries.
double beneficiary_points(const std::string& code) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(SUM(poex_pontuacao), 0) FROM Pontuacao_Extrato WHERE poex_pobe_fkey = $1",
      {db::Value(code)});
  return rs.Fields(0).Value().to_double();
}

std::optional<CarrierFacts> carrier_facts(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT carr_code, COALESCE(NULLIF(btrim(carr_alia), ''), carr_desc), carr_docu_01, "
      "carr_docu_02, carr_adrr, carr_numb, carr_comp,"
      " carr_neib, carr_zip, carr_city, carr_stat, carr_placa FROM Carrier WHERE carr_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  CarrierFacts c;
  c.code = rs.Fields(0).Value().text_or_empty();  // as stored: blanks and zeros kept
  // The pointers follow columns 1 to 11 of the SELECT one for one. A column added or moved there
  // needs the same change here and in the loop's limit, or the texts land in the wrong fields.
  std::string* trimmed[] = {&c.alia, &c.docu_01, &c.docu_02, &c.adrr, &c.numb, &c.comp,
                            &c.neib, &c.zip,     &c.city,    &c.stat, &c.placa};
  // Column 0 is the code, already read above, so entry i takes column i + 1: entry 0, the alias,
  // reads column 1 and entry 10, the plate, reads column 11.
  for (int i = 0; i < 11; ++i) *trimmed[i] = core::trimmed(rs, i + 1);
  return c;
}

// Works on an order's row that was read before, such as the one header_row gives, and so needs no
// statement of its own. A Null export date leaves `exported` unset, and a mark that is Null, empty
// or 0 counts as not marked.
SyncState sync_state_of(const db::Recordset& order_row) {
  SyncState s;
  if (order_row.EOF_()) return s;
  const db::Value exported = order_row.Fields("vivi_expo_date").Value();
  if (!exported.is_null()) s.exported = exported.as_date();
  const db::Value mark = order_row.Fields("vivi_sync_mark").Value();
  s.marked = !mark.is_null() && !mark.is_empty() && mark.to_double() != 0;
  return s;
}

// Sets the mark and clears the export date in one UPDATE, so no reader sees one change without the
// other. A row read before this call still holds the old state, and sync_state_of needs a fresh
// one to report the order as marked and not exported.
void mark_for_sync(const std::string& order_key) {
  conn().execute(
      "UPDATE Sell_Order SET vivi_sync_mark = 1, vivi_expo_date = NULL WHERE vivi_pkey = $1",
      {db::Value(order_key)});
}

}  // namespace sales::order_entry
