/*
 * Each function runs one SELECT on the session's connection and turns the answer into a struct, a
 * text, a flag or a list; nothing is written. The two product picks share one statement and differ
 * only in the column searched. The customer and product picks splice the order entry store's
 * column lists into wider statements and pass the row to that store's readers, so a list and its
 * reader have to change together. A search that finds nothing comes back as default values, with
 * `found` false where the struct has it, and not as an error.
 */
#include "sales/order_entry/store/order_entry_lookups_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"

namespace sales::order_entry {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Null and empty read as 0, so a column of an unmatched LEFT JOIN, such as ccrc_dias_atraso for a
// customer without credit control, counts as zero.
double number_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

// Keeps three states apart: nullopt for a column that is Null or empty, else the stored yes or no.
// Plain core::flag would leave the caller no way to see that nothing was stored.
std::optional<bool> optional_flag(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return core::flag(rs, field);
}

// `where` goes into the SQL text as a column name, so it has to be a literal of this code; the
// searched value and the customer's key travel as $1 and $2. Product drives the statement and the
// customer is only joined to it, so an unknown customer does not lose the product.
ProductPickFacts pick_facts(const char* where, const std::string& value,
                            const std::string& customer_key) {
  namespace cl = registers::customer_lookups;
  ProductPickFacts p;
  p.customer_key = customer_key;
  db::Recordset rs = conn().open(
      std::string("SELECT ") + kProductFactsColumns +
          ", prod_min__qty, prod_sell_pric2, prod_sell_pric3, prod_sell_pric4, prod_sell_pric5,"
          " prod_sell_pric6, prod_sell_pric7, prod_sell_pric8, prod_sell_pric9, prod_sell_pric10,"
          " prod_fal3_fkey, c.cust_pkey AS picked_customer, " +
          kCustomerFactsColumns + ", " + cl::price_list_facts_columns("$2", "prod_pkey") +
          " FROM Product LEFT JOIN Customer c ON c.cust_pkey = $2" + kCustomerFactsType +
          cl::price_list_terms_join("$2") + " WHERE " + where + " = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(value), db::Value(customer_key)});
  // The result already carries customer_key here, so a product that is not found still tells which
  // customer it was asked for.
  if (rs.EOF_()) return p;
  p.facts = product_facts_of(rs);
  p.found = true;
  p.key = p.facts.key;
  p.bar_code = p.facts.bar_code;
  p.desc = p.facts.desc;
  p.unit = p.facts.unit;
  p.min_qty = number_of(rs, "prod_min__qty");
  p.sell_price = p.facts.sell_price;
  p.service = p.facts.service;
  p.list_prices[0] = p.facts.sell_price;
  // List n sits at index n - 1: list 4 is read from prod_sell_pric4 into list_prices[3]. List 1 is
  // set apart above because its column, prod_sell_price, has no number.
  for (std::size_t n = 2; n <= p.list_prices.size(); ++n)
    p.list_prices[n - 1] = number_of(rs, ("prod_sell_pric" + std::to_string(n)).c_str());
  p.family = core::trimmed(rs, "prod_fal3_fkey");
  // A customer's facts only where a customer of that key was found, as customer_facts gives.
  if (!rs.Fields("picked_customer").Value().is_null()) p.customer = customer_facts_of(rs);
  p.price_list = cl::price_list_facts_of(rs);
  return p;
}

}  // namespace

CustomerPick customer_pick(const std::string& customer_key,
                           const std::vector<core::CarriedRead>& carried) {
  CustomerPick pick;
  // The customer's key has to be the first parameter: the WHERE clause names it $1, and
  // carried_sql is handed the list with that place already taken.
  std::vector<db::Value> params = {db::Value(customer_key)};
  const core::CarriedSql also = core::carried_sql(carried, params);
  // The register facts' own columns come after the checks', so that the names both read
  // (cust_memo, cust_stat, cust_consumidor_final) are found at the same values either way.
  db::Recordset rs = conn().open(
      std::string(
          "SELECT c.cust_pkey, COALESCE(NULLIF(btrim(c.cust_alia), ''), c.cust_desc) AS alias,"
          " c.cust_memo, btrim(COALESCE(c.cust_status, '')) AS status, c.cust_stat,"
          " c.cust_consumidor_final, btrim(COALESCE(c.cust_cuty_fkey, '')) AS position,"
          " s.stde_desc, t.cuty_desc, t.cuty_orcamento, t.cuty_pedido,"
          " k.ccrc_bloquear_atrasados, k.ccrc_dias_atraso, ") +
          kCustomerFactsColumns + ", p.*" + also.columns +
          " FROM Customer c"
          " LEFT JOIN voq_statusdescription s"
          "   ON s.stde_tabl = 'cust' AND s.stde_stat = btrim(COALESCE(c.cust_status, ''))"
          " LEFT JOIN Customer_Type t ON t.cuty_pkey = btrim(c.cust_cuty_fkey)" +
          kCustomerFactsType +
          " LEFT JOIN LATERAL (SELECT ccrc_bloquear_atrasados, ccrc_dias_atraso"
          "   FROM customer_credit_control WHERE ccrc_cust_fkey = c.cust_pkey"
          "   ORDER BY ccrc_cust_fkey LIMIT 1) k ON true"
          " LEFT JOIN LATERAL (" +
          condition_plan_subquery("btrim(c.cust_tall_fkey)") + ") p ON true" + also.joins +
          " WHERE c.cust_pkey = $1 ORDER BY p.plan_line",
      params);
  // Has to come before condition_plan_of, which walks the recordset to its end; the carried
  // columns are taken while it still stands on the first row.
  core::take_carried(carried, rs);
  pick.facts = customer_facts_of(rs);
  CustomerCheckFacts& c = pick.checks;
  // customer_facts_of makes its own test for a missing row, so an unknown customer leaves facts,
  // checks and plan all at their defaults.
  if (rs.EOF_()) return pick;
  c.found = true;
  c.key = core::trimmed(rs, "cust_pkey");
  c.alias = core::trimmed(rs, "alias");
  c.memo = core::trimmed(rs, "cust_memo");
  c.status = core::trimmed(rs, "status");
  c.status_desc = core::trimmed(rs, "stde_desc");
  // Upper case only here; the same column in pick.facts.stat keeps the case it is stored in.
  c.stat = vb::UCase(core::trimmed(rs, "cust_stat"));
  c.final_consumer = core::flag(rs, "cust_consumidor_final");
  c.position = core::trimmed(rs, "position");
  c.position_desc = core::trimmed(rs, "cuty_desc");
  c.position_budget = optional_flag(rs, "cuty_orcamento");
  c.position_order = optional_flag(rs, "cuty_pedido");
  c.block_overdue = core::flag(rs, "ccrc_bloquear_atrasados");
  c.overdue_days = number_of(rs, "ccrc_dias_atraso");
  // A row per line of the plan, the customer's own columns the same on each.
  pick.plan = condition_plan_of(rs);
  return pick;
}

std::string customer_alias(const std::string& customer_key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(NULLIF(btrim(cust_alia), ''), cust_desc) FROM Customer"
      " WHERE cust_pkey = $1",
      {db::Value(customer_key)});
  return rs.EOF_() ? std::string() : vb::Trim(core::text_of(rs, 0));
}

bool movement_is_sale(const std::string& movement_key) {
  db::Recordset rs = conn().open("SELECT moty_venda FROM Moviment_Type WHERE moty_pkey = $1",
                                 {db::Value(movement_key)});
  return !rs.EOF_() && core::flag(rs, "moty_venda");
}

std::string branch_state(const std::string& site_code) {
  db::Recordset rs =
      conn().open("SELECT site_stat FROM Site WHERE site_code = $1", {db::Value(site_code)});
  return rs.EOF_() ? std::string() : vb::UCase(core::trimmed(rs, "site_stat"));
}

// The customer's key only adds the customer's facts and price-list terms; it does not narrow the
// search for the product.
ProductPickFacts product_pick_facts_by_key(const std::string& product_key,
                                           const std::string& customer_key) {
  return pick_facts("prod_pkey", product_key, customer_key);
}

// When several products share the bar code, the one with the lowest prod_pkey is taken, as
// product_key_of_code and product_state_facts also do.
ProductPickFacts product_pick_facts_by_code(const std::string& bar_code,
                                            const std::string& customer_key) {
  return pick_facts("prod_bar__code", bar_code, customer_key);
}

// The components are counted through the product's prod_prmo_fkey. A product without a technical
// sheet has Null there, which matches no item, so its count is 0. A product type stored with
// blanks around the 4 still counts as inactive.
ProductStateFacts product_state_facts(const std::string& bar_code) {
  ProductStateFacts p;
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(p.prod_type, '')) = '4' AS inactive, p.prod_sc_produto,"
      " (SELECT COUNT(*) FROM Product_Mount_Iten i JOIN Product c ON c.prod_pkey ="
      "  i.prmi_prod_fkey WHERE i.prmi_prmo_fkey = p.prod_prmo_fkey"
      "  AND btrim(COALESCE(c.prod_type, '')) = '4') AS inactive_components"
      " FROM Product p WHERE p.prod_bar__code = $1 ORDER BY p.prod_pkey LIMIT 1",
      {db::Value(bar_code)});
  if (rs.EOF_()) return p;
  p.found = true;
  p.inactive = core::flag(rs, "inactive");
  p.catalogue = core::flag(rs, "prod_sc_produto");
  p.inactive_components = static_cast<long>(number_of(rs, "inactive_components"));
  return p;
}

// DISTINCT works on the trimmed text, so "box" and "box " come back as one note. Any type other
// than 1 reads the order items.
std::vector<std::string> packaging_notes(int type) {
  const char* sql =
      type == 1 ? "SELECT DISTINCT btrim(sebi_embalagem) AS note FROM Sell_Order_Budget_Iten"
                  " WHERE btrim(COALESCE(sebi_embalagem, '')) <> '' ORDER BY 1"
                : "SELECT DISTINCT btrim(seli_embalagem) AS note FROM Sell_Order_Iten"
                  " WHERE btrim(COALESCE(seli_embalagem, '')) <> '' ORDER BY 1";
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back(core::text_of(rs, 0));
  return out;
}

}  // namespace sales::order_entry
