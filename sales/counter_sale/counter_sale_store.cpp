#include "sales/counter_sale/counter_sale_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "core/data/marn_generic_transaction.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_store.h"
#include "sales/sell_orders/sell_order_numbering.h"
#include "stock/posting/Cls_Stock.h"

namespace sales::counter_sale {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::vector<Entry> entries(const std::string& sql) {
  std::vector<Entry> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

double number_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

// The number in a column given by its position; NULL or empty reads 0.
double number_at(const db::Recordset& rs, int column) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

// The first row of a one-key query, or an empty recordset.
db::Recordset row_of(const std::string& sql, const std::string& key) {
  return conn().open(sql, {db::Value(key)});
}

}  // namespace

CarrierFacts carrier_facts(const std::string& carrier_key) {
  db::Recordset rs = row_of(
      "SELECT carr_code, carr_desc, carr_is___ente, carr_docu_01, carr_docu_02, carr_adrr,"
      " carr_numb, carr_comp, carr_neib, carr_zip, carr_city FROM Carrier WHERE carr_pkey = $1",
      carrier_key);
  CarrierFacts c;
  if (rs.EOF_()) return c;
  c.description = core::trimmed(rs, "carr_desc");
  c.found = !c.description.empty();
  c.code = core::trimmed(rs, "carr_code");
  c.company = core::trimmed(rs, "carr_is___ente") == "1";
  c.docu_01 = core::trimmed(rs, "carr_docu_01");
  c.docu_02 = core::trimmed(rs, "carr_docu_02");
  c.address = core::trimmed(rs, "carr_adrr");
  c.number = core::trimmed(rs, "carr_numb");
  c.complement = core::trimmed(rs, "carr_comp");
  c.district = core::trimmed(rs, "carr_neib");
  c.zip = core::trimmed(rs, "carr_zip");
  c.city = core::trimmed(rs, "carr_city");
  return c;
}

UserFacts user_facts(const std::string& user_key) {
  db::Recordset rs =
      row_of("SELECT cuse_empl_fkey, cuse_desc FROM VOQ_User WHERE cuse_pkey = $1", user_key);
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "cuse_empl_fkey"), core::trimmed(rs, "cuse_desc")};
}

SellerRights seller_rights(const std::string& employee_key) {
  db::Recordset rs = row_of(
      "SELECT sell_inativo, sell_free_balcao, sell_balcao_venda_livre FROM Seller"
      " WHERE sell_pkey = $1",
      employee_key);
  if (rs.EOF_()) return {};
  if (core::flag(rs, "sell_inativo")) return {false, false};
  return {core::flag(rs, "sell_free_balcao"), core::flag(rs, "sell_balcao_venda_livre")};
}

std::vector<Entry> counter_movement_types() {
  return entries(
      "SELECT moty_pkey, moty_desc FROM Moviment_Type WHERE moty_balcao = 1"
      " ORDER BY moty_desc, moty_pkey");
}

std::vector<Entry> payment_conditions() {
  return entries("SELECT tall_pkey, tall_desc FROM Installmenting ORDER BY tall_desc, tall_pkey");
}

std::vector<Entry> active_sellers() {
  return entries(
      "SELECT sell_pkey, sell_alia FROM Seller"
      " WHERE COALESCE(sell_inativo, 0) = 0 ORDER BY 2, sell_pkey");
}

std::vector<Entry> branch_sellers(const std::string& site) {
  db::Recordset rs = conn().open(
      "SELECT sell_pkey, upper(sell_alia::text) AS alias FROM Seller INNER JOIN VOQ_User ON"
      " sell_pkey = cuse_empl_fkey WHERE ((cuse_filial_default = $1 AND"
      " COALESCE(cuse_alternar_filial, 0) = 0) OR COALESCE(cuse_alternar_filial, 0) = 1)"
      " AND COALESCE(sell_inativo, 0) = 0"
      " GROUP BY sell_pkey, upper(sell_alia::text) ORDER BY alias, sell_pkey",
      {db::Value(site)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

std::vector<Entry> maintenance_sellers(const std::string& site, bool all) {
  db::Recordset rs = conn().open(
      "SELECT sell_pkey, upper(sell_alia::text) AS alias FROM Seller INNER JOIN VOQ_User ON"
      " sell_pkey = cuse_empl_fkey WHERE (COALESCE(cuse_alternar_filial, 0) = 1 OR"
      " ($1 = '' OR cuse_filial_default = $1)) AND ($2 OR COALESCE(sell_inativo, 0) = 0)"
      " GROUP BY sell_pkey, upper(sell_alia::text) ORDER BY alias, sell_pkey",
      {db::Value(site), db::Value(all)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

std::vector<Entry> channels() {
  return entries("SELECT cana_pkey, cana_desc FROM Canais ORDER BY cana_desc, cana_pkey");
}

ProductPrices product_prices(const std::string& product_key) {
  db::Recordset rs = row_of(
      "SELECT prod_bar__code, prod_desc, prod_service, prod_sell_price, prod_sell_pric2,"
      " prod_sell_pric3, prod_sell_pric4, prod_sell_pric5, prod_sell_pric6, prod_sell_pric7,"
      " prod_sell_pric8, prod_sell_pric9, prod_sell_pric10 FROM Product WHERE prod_pkey = $1",
      product_key);
  ProductPrices p;
  if (rs.EOF_()) return p;
  p.found = true;
  p.code = core::trimmed(rs, "prod_bar__code");
  p.description = core::trimmed(rs, "prod_desc");
  p.service = core::flag(rs, "prod_service");
  for (int n = 0; n < 10; ++n) p.list[n] = number_at(rs, 3 + n);
  return p;
}

ReadProduct read_product(const std::string& code, const std::string& customer_key,
                         ProductMatch match) {
  if (match != ProductMatch::Any && vb::Trim(code).empty()) return {};
  const std::string where = match == ProductMatch::BarCode
                                ? " WHERE prod_bar__code = $1 ORDER BY prod_pkey"
                            : match == ProductMatch::BarCodeOrGtin
                                ? " WHERE prod_bar__code = $1 OR prod_codigo_gtin = $1"
                                : " WHERE prod_bar__code = $1 OR prod_codigo_resumido = $1"
                                  " OR prod_codigo_gtin = $1 ORDER BY (prod_bar__code = $1) DESC,"
                                  " (prod_codigo_resumido = $1) DESC, prod_pkey";
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, prod_bar__code, prod_desc, prod_service, prod_sell_price,"
      " prod_sell_pric2, prod_sell_pric3, prod_sell_pric4, prod_sell_pric5, prod_sell_pric6,"
      " prod_sell_pric7, prod_sell_pric8, prod_sell_pric9, prod_sell_pric10,"
      " COALESCE((SELECT MAX(cupr_pric) FROM customer_price WHERE cupr_prod_fkey = prod_pkey"
      " AND cupr_cust_fkey = $2), 0) AS contract, prod_unit, prod_defa_tax1,"
      " prod_defa_tax1_base, prod_defa_tax2, prod_defa_tax3, prod_trib_situ_a, prod_trib_situ,"
      " f.fact_pkey IS NOT NULL AS has_factory, f.fact_desc"
      " FROM Product LEFT JOIN Factory f ON f.fact_pkey = prod_fact_fkey" +
          where + " LIMIT 1",
      {db::Value(vb::Trim(code)), db::Value(customer_key)});
  ReadProduct r;
  if (rs.EOF_()) return r;
  r.key = core::trimmed(rs, 0);
  r.prices.found = true;
  r.prices.code = core::trimmed(rs, "prod_bar__code");
  r.prices.description = core::trimmed(rs, "prod_desc");
  r.prices.service = core::flag(rs, "prod_service");
  for (int n = 0; n < 10; ++n) r.prices.list[n] = number_at(rs, 4 + n);
  r.contract = number_of(rs, "contract");
  if (rs.Fields("has_factory").Value().to_bool())
    r.item = std::make_shared<ItemProduct>(
        ItemProduct{core::trimmed(rs, "prod_unit"), core::trimmed(rs, "fact_desc"),
                    number_of(rs, "prod_defa_tax1"), number_of(rs, "prod_defa_tax1_base"),
                    number_of(rs, "prod_defa_tax2"), r.prices.list[2],
                    number_of(rs, "prod_defa_tax3"), r.prices.service,
                    core::trimmed(rs, "prod_trib_situ_a"), core::trimmed(rs, "prod_trib_situ")});
  return r;
}

std::string product_key_of_code(const std::string& code) {
  db::Recordset rs = row_of(
      "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 OR prod_codigo_resumido = $1"
      " OR prod_codigo_gtin = $1"
      " ORDER BY (prod_bar__code = $1) DESC, (prod_codigo_resumido = $1) DESC, prod_pkey"
      " LIMIT 1",
      vb::Trim(code));
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string bar_code_of_short_code(double number) {
  // The number cut at two decimals, written as the short codes are: no decimals when whole.
  const double n = std::trunc(number * 100) / 100;
  std::string written = n == std::trunc(n) ? fmt::format("{:.0f}", n) : fmt::format("{:.2f}", n);
  if (written.find('.') != std::string::npos) {
    while (written.back() == '0') written.pop_back();
  }
  db::Recordset rs =
      row_of("SELECT prod_bar__code FROM Product WHERE prod_codigo_resumido = $1 LIMIT 1", written);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

SerialLot serial_lot(const std::string& number, const std::string& warehouse) {
  db::Recordset rs = conn().open(
      "SELECT loax_prod_fkey, loax_saldo, loax_numero, prod_bar__code, prod_unit, fact_alia,"
      " prod_desc, prod_sell_price FROM Lote_Almoxarifado INNER JOIN Product ON"
      " loax_prod_fkey = prod_pkey LEFT JOIN Factory ON prod_fact_fkey = fact_pkey"
      " WHERE loax_almx_fkey = $1 AND loax_numero = $2 LIMIT 1",
      {db::Value(warehouse), db::Value(number)});
  SerialLot lot;
  if (rs.EOF_()) return lot;
  lot.found = true;
  lot.product_key = core::trimmed(rs, "loax_prod_fkey");
  lot.balance = number_of(rs, "loax_saldo");
  lot.number = core::trimmed(rs, "loax_numero");
  lot.bar_code = core::trimmed(rs, "prod_bar__code");
  lot.unit = core::trimmed(rs, "prod_unit");
  lot.manufacturer = core::trimmed(rs, "fact_alia");
  lot.description = core::trimmed(rs, "prod_desc");
  lot.sell_price = number_of(rs, "prod_sell_price");
  return lot;
}

double contract_price(const std::string& product_key, const std::string& customer_key) {
  db::Recordset rs = conn().open(
      "SELECT cupr_pric FROM customer_price WHERE cupr_prod_fkey = $1 AND cupr_cust_fkey = $2"
      " ORDER BY cupr_pric DESC LIMIT 1",
      {db::Value(product_key), db::Value(customer_key)});
  return rs.EOF_() ? 0 : number_of(rs, "cupr_pric");
}

double condition_increase(const std::string& condition_key) {
  if (condition_key.empty()) return 0;
  db::Recordset rs = row_of(
      "SELECT tall_acrescimo_preco_perc FROM Installmenting WHERE tall_pkey = $1", condition_key);
  return rs.EOF_() ? 0 : number_of(rs, "tall_acrescimo_preco_perc");
}

std::optional<ItemProduct> item_product(const std::string& product_key) {
  db::Recordset rs = row_of(
      "SELECT prod_unit, prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2, prod_sell_pric3,"
      " prod_defa_tax3, prod_service, prod_trib_situ_a, prod_trib_situ, fact_desc FROM Product"
      " INNER JOIN Factory ON prod_fact_fkey = fact_pkey WHERE prod_pkey = $1",
      product_key);
  if (rs.EOF_()) return std::nullopt;
  return ItemProduct{core::trimmed(rs, "prod_unit"),        core::trimmed(rs, "fact_desc"),
                     number_of(rs, "prod_defa_tax1"),       number_of(rs, "prod_defa_tax1_base"),
                     number_of(rs, "prod_defa_tax2"),       number_of(rs, "prod_sell_pric3"),
                     number_of(rs, "prod_defa_tax3"),       core::flag(rs, "prod_service"),
                     core::trimmed(rs, "prod_trib_situ_a"), core::trimmed(rs, "prod_trib_situ")};
}

std::optional<TaxProduct> tax_product(const std::string& product_key) {
  db::Recordset rs = row_of(
      "SELECT prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2, prod_defa_tax3,"
      " prod_trib_situ_a, prod_trib_situ FROM Product WHERE prod_pkey = $1",
      product_key);
  if (rs.EOF_()) return std::nullopt;
  return TaxProduct{number_of(rs, "prod_defa_tax1"),       number_of(rs, "prod_defa_tax1_base"),
                    number_of(rs, "prod_defa_tax2"),       number_of(rs, "prod_defa_tax3"),
                    core::trimmed(rs, "prod_trib_situ_a"), core::trimmed(rs, "prod_trib_situ")};
}

double seller_max_discount(const std::string& seller_key) {
  db::Recordset rs =
      row_of("SELECT sell_max__disc_rate FROM Seller WHERE sell_pkey = $1", seller_key);
  return rs.EOF_() ? 0 : number_of(rs, "sell_max__disc_rate");
}

namespace {

// The facts of the customer row a statement read (none when it read no row).
CustomerFacts customer_facts_of(const db::Recordset& rs) {
  CustomerFacts c;
  if (rs.EOF_()) return c;
  c.found = true;
  c.description = core::trimmed(rs, "cust_desc");
  c.condition = core::trimmed(rs, "cust_tall_fkey");
  c.status = core::trimmed(rs, "cust_status");
  c.memo = core::trimmed(rs, "cust_memo");
  c.state = core::trimmed(rs, "cust_stat");
  c.country = core::trimmed(rs, "cust_coun");
  c.final_consumer = core::flag(rs, "cust_consumidor_final");
  return c;
}

}  // namespace

CustomerFacts customer_facts(const std::string& customer_key) {
  return customer_facts_of(
      row_of("SELECT cust_desc, cust_tall_fkey, cust_status, cust_memo, cust_stat, cust_coun,"
             " cust_consumidor_final FROM Customer WHERE cust_pkey = $1",
             customer_key));
}

CustomerFacts customer_of_code(const std::string& company, const std::string& code,
                               const std::string& own_seller) {
  std::string padded = vb::Trim(code);
  if (padded.size() < 6) padded = std::string(6 - padded.size(), '0') + padded;
  db::Recordset rs = conn().open(
      "SELECT cust_pkey, cust_desc, cust_tall_fkey, cust_status, cust_memo, cust_stat, cust_coun,"
      " cust_consumidor_final FROM Customer WHERE cust_pkey = $1 AND ($2 = '' OR"
      " COALESCE(btrim(cust_sell_fkey::text), '') IN ('', $2))",
      {db::Value(company + padded), db::Value(own_seller)});
  CustomerFacts c = customer_facts_of(rs);
  if (c.found) c.key = core::trimmed(rs, "cust_pkey");
  return c;
}

std::string status_description(const std::string& status) {
  db::Recordset rs = row_of(
      "SELECT stde_desc FROM VOQ_StatusDescription WHERE stde_tabl = 'cust' AND stde_stat = $1",
      vb::Trim(status));
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

MovementFacts movement_facts(const std::string& movement_key) {
  db::Recordset rs = row_of(
      "SELECT moty_vale, moty_movi_esto, moty_stock_negative FROM Moviment_Type"
      " WHERE moty_pkey = $1",
      movement_key);
  if (rs.EOF_()) return {};
  return {true, core::flag(rs, "moty_vale"), core::flag(rs, "moty_movi_esto"),
          core::flag(rs, "moty_stock_negative")};
}

std::vector<Shortage> stock_shortages(const std::vector<StockNeed>& needs,
                                      const std::string& warehouse, const std::string& order_key) {
  // The quantity asked per product in grid order (a product on two rows is checked per row,
  // each row against the whole stock, as the clerk reads them).
  std::vector<std::string> products;
  for (const StockNeed& n : needs) products.push_back(n.product);
  if (products.empty()) return {};
  db::Recordset rs = conn().open(
      "SELECT p.prod_pkey, btrim(COALESCE(p.prod_bar__code, '')) || ' - ' ||"
      " btrim(COALESCE(p.prod_desc, '')) AS label,"
      " COALESCE((SELECT SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey = p.prod_pkey"
      "   AND ($2::citext = '' OR stoc_almx_fkey = $2::citext)), 0) +"
      " COALESCE((SELECT SUM(stol_qty) FROM Stock_Lock INNER JOIN Sell_Order_Iten"
      "   ON stol_seli_fkey = seli_pkey WHERE $3::citext <> '' AND seli_vivi_fkey = $3::citext"
      "   AND seli_prod_fkey = p.prod_pkey), 0) AS available"
      " FROM Product p WHERE p.prod_pkey = ANY($1::citext[])"
      " AND COALESCE(p.prod_service, 0) = 0"
      " AND COALESCE(btrim(p.prod_fal3_fkey::text), '') <> $4",
      {db::Value(core::text_array(products)), db::Value(warehouse), db::Value(order_key),
       db::Value(stock::kDirectSaleFamily)});
  std::map<std::string, std::pair<std::string, double>> stock;
  for (; !rs.EOF_(); rs.MoveNext())
    stock[vb::LCase(core::trimmed(rs, 0))] = {core::trimmed(rs, "label"),
                                              number_of(rs, "available")};
  std::vector<Shortage> out;
  for (const StockNeed& n : needs) {
    const auto it = stock.find(vb::LCase(vb::Trim(n.product)));
    if (it == stock.end()) continue;  // a service, a direct-sale product or no product
    if (it->second.second < n.qty)
      out.push_back({n.product, it->second.first, n.qty, it->second.second});
  }
  return out;
}

std::vector<ConditionDay> condition_days(const std::string& condition_key) {
  // In the order of the condition's rows, so the last one takes what the rounding leaves.
  db::Recordset rs = conn().open(
      "SELECT d.tald_days, d.tald_perc,"
      " COALESCE(NULLIF(btrim(t.tall_acpa_fkey::text), ''), NULLIF(btrim(d.tald_acpa_fkey::text),"
      " '')) AS acpa, a.acpa_nome"
      " FROM Installmenting_Day d INNER JOIN Installmenting t ON d.tald_tall_fkey = t.tall_pkey"
      " LEFT JOIN Account_Payment_Type a ON a.acpa_pkey = COALESCE(NULLIF(btrim("
      "t.tall_acpa_fkey::text), ''), NULLIF(btrim(d.tald_acpa_fkey::text), ''))"
      " WHERE d.tald_tall_fkey = $1 ORDER BY d.tald_days, d.tald_pkey",
      {db::Value(condition_key)});
  std::vector<ConditionDay> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({number_of(rs, "tald_days"), number_of(rs, "tald_perc"),
                   core::trimmed(rs, "acpa"), core::trimmed(rs, "acpa_nome")});
  return out;
}

std::string payment_type_name(const std::string& payment_type) {
  db::Recordset rs =
      row_of("SELECT acpa_nome FROM Account_Payment_Type WHERE acpa_pkey = $1", payment_type);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::vector<Entry> payment_types(bool term, const std::string& customer_key) {
  db::Recordset rs = conn().open(
      std::string("SELECT acpa_pkey, acpa_nome FROM Account_Payment_Type WHERE"
                  " COALESCE(acpa_inativo, 0) = 0 AND acpa_tipo_uso IN ") +
          (term ? "(1,2)" : "(1,3)") +
          " AND ($1 = '' OR NOT EXISTS (SELECT 1 FROM Customer_Account_Payment_Type WHERE"
          " cupt_cust_fkey = $1) OR acpa_pkey IN (SELECT cupt_acpa_fkey FROM"
          " Customer_Account_Payment_Type WHERE cupt_cust_fkey = $1))"
          " ORDER BY acpa_nome, acpa_pkey",
      {db::Value(customer_key)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

std::string branch_warehouse(const std::string& site) {
  db::Recordset rs = row_of(
      "SELECT site_almx_padrao FROM site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1", site);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

SaveFacts product_save_facts(const std::string& product_key) {
  db::Recordset rs =
      row_of("SELECT prod_alia, prod_trib_situ FROM Product WHERE prod_pkey = $1", product_key);
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "prod_alia"), core::trimmed(rs, "prod_trib_situ")};
}

OrderContact order_contact(const std::string& order_key) {
  db::Recordset rs = row_of(
      "SELECT vivi_cust_desc, vivi_cust_phon FROM Sell_Order WHERE vivi_pkey = $1", order_key);
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "vivi_cust_desc"), core::trimmed(rs, "vivi_cust_phon")};
}

long long highest_counter(int mode, const std::string& company, const std::string& site,
                          const std::string& prefix) {
  // Only numbers made of the prefix and digits count; the counter is read as a number, so a
  // counter past seven digits still counts.
  const char* table = mode == 0 ? "Sell_Order_Budget" : "Sell_Order";
  const char* alias = mode == 0 ? "sebu" : "vivi";
  const std::string sql = fmt::format(
      "SELECT MAX(voq_digit_number(substr(btrim({1}_docu_numb::text), $4::int + 1))) FROM {0}"
      " WHERE {1}_ente = $1 AND {1}_site = $2 AND left(btrim({1}_docu_numb::text), $4::int) ="
      " $3::text AND substr(btrim({1}_docu_numb::text), $4::int + 1) ~ '^[0-9]{{1,18}}$'",
      table, alias);
  db::Recordset rs = conn().open(sql, {db::Value(company), db::Value(site), db::Value(prefix),
                                       db::Value(static_cast<long>(vb::Len(prefix)))});
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() || v.is_empty() ? 0 : static_cast<long long>(std::llround(v.to_double()));
}

bool number_stored(int mode, const std::string& site, const std::string& number) {
  return mode == 0 ? budgets::number_used(site, number) : order_number_used(conn(), site, number);
}

void lock_numbers(int mode, const std::string& site) {
  if (mode == 0)
    budgets::lock_numbering(site);
  else
    lock_order_numbering(conn(), site);
}

namespace {

// The rebate share of the receivables of the invoices `invoices` selects, leaving out those a
// renegotiation replaced. NOT EXISTS, so a renegotiation row without an old receivable does not
// void the whole exclusion as a NOT IN over it would.
std::string rebate_of(const std::string& invoices) {
  return "COALESCE((SELECT SUM(r.tore_valu * r.tore_rebate_percentual / 100.0) FROM"
         " Account_ToReceive r WHERE r.tore_fiou_fkey IN (" +
         invoices +
         ") AND NOT EXISTS (SELECT 1 FROM Account_ToReceive_Renegotiation n WHERE"
         " n.rere_old__tore_fkey = r.tore_pkey)), 0)";
}

// The total column of the list: the stored value, or for orders net of rebates (the order's
// invoices, their grouping invoices) and of the exchange invoices bound to the order.
std::string total_of(int mode, bool net) {
  if (mode == 0) return "d.sebu_valu";
  if (!net) return "d.vivi_valu";
  const std::string invoices =
      "SELECT o.fise_fiou_fkey FROM Fiscal_Document_Out_Sell_Order o WHERE"
      " o.fise_vivi_fkey = d.vivi_pkey";
  return "COALESCE(d.vivi_valu, 0) - " + rebate_of(invoices) + " - " +
         rebate_of(
             "SELECT x.fiex_grupo_fiou_fkey FROM Fiscal_Document_Out_Ex x WHERE"
             " x.fiex_fiou_fkey IN (" +
             invoices + ")") +
         " - COALESCE((SELECT SUM(t.fiou_valu) FROM Fiscal_Document_Out t INNER JOIN"
         " Fiscal_Document_Out_Ex tx ON t.fiou_pkey = tx.fiex_fiou_fkey WHERE"
         " tx.fiex_troca_vivi_fkey = d.vivi_pkey), 0)";
}

// The list's statement before its conditions: the columns of the grid in their order. The
// customer and the seller are left joins, so a document whose customer or seller row is gone
// is still listed.
std::string list_select(int mode, bool net) {
  const bool order = mode == 1;
  return fmt::format(
      "SELECT d.{1}_pkey, d.{1}_docu_numb, to_char(d.{1}_regi_date, 'DD/MM/YYYY HH24:MI'),"
      " c.cust_desc, btrim(s.sell_alia::text), {2}, d.{1}_regi_date, {3}, {4},"
      " COALESCE(d.{1}_memo_interno::text, ''), COALESCE(c.cust_memo::text, ''), c.cust_adrr,"
      " c.cust_numb, c.cust_comp, c.cust_zip, c.cust_neib, c.cust_city, c.cust_stat, {5}"
      " FROM {0} d LEFT JOIN Customer c ON c.cust_pkey = d.{1}_cust_fkey"
      " LEFT JOIN Seller s ON s.sell_pkey = d.{1}_sell_fkey{6}",
      order ? "Sell_Order" : "Sell_Order_Budget", order ? "vivi" : "sebu", total_of(mode, net),
      order ? "d.vivi_delivery_start, d.vivi_delivery_end" : "NULL::timestamp, NULL::timestamp",
      order ? "af.acer_docu_numb" : "NULL::text",
      order ? "COALESCE((SELECT SUM(tore_valu) FROM Account_ToReceive WHERE tore_vivi_fkey ="
              " d.vivi_pkey), 0)"
            : "0",
      order ? " LEFT JOIN Acerto_Financeiro_Itens ai ON ai.acit_vivi_fkey = d.vivi_pkey"
              " LEFT JOIN Acerto_Financeiro af ON af.acer_pkey = ai.acit_acer_fkey"
            : "");
}

std::string list_order(int mode) {
  return mode == 0 ? " ORDER BY d.sebu_docu_numb, d.sebu_pkey"
                   : " ORDER BY d.vivi_docu_numb, d.vivi_pkey, af.acer_docu_numb";
}

std::vector<ListedDocument> read_listed(db::Recordset rs) {
  std::vector<ListedDocument> out;
  out.reserve(static_cast<size_t>(std::max(0L, rs.RecordCount())));
  const auto date = [&](int c) -> std::optional<vb::DateTime> {
    const db::Value v = rs.Fields(c).Value();
    if (v.is_null() || v.is_empty() || v.as_date().year() <= 1900) return std::nullopt;
    return v.as_date();
  };
  for (; !rs.EOF_(); rs.MoveNext()) {
    ListedDocument d{core::trimmed(rs, 0),
                     core::trimmed(rs, 1),
                     core::trimmed(rs, 2),
                     core::trimmed(rs, 3),
                     core::trimmed(rs, 4),
                     core::money_of(rs, 5),
                     date(6),
                     date(7),
                     date(8)};
    d.settlement = core::trimmed(rs, 9);
    d.memo_interno = core::trimmed(rs, 10);
    d.customer_memo = core::trimmed(rs, 11);
    d.address = core::trimmed(rs, 12);
    d.address_number = core::trimmed(rs, 13);
    d.complement = core::trimmed(rs, 14);
    d.zip = core::trimmed(rs, 15);
    d.district = core::trimmed(rs, 16);
    d.city = core::trimmed(rs, 17);
    d.state = core::trimmed(rs, 18);
    d.receivables = core::money_of(rs, 19);
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace

bool rebates_apply() {
  return conn()
      .open("SELECT EXISTS (SELECT 1 FROM Account_Payment_Type_Restr)")
      .Fields(0)
      .Value()
      .to_bool();
}

std::vector<ListedDocument> filtered_documents(int mode, const DocumentFilter& f) {
  const std::string a = mode == 0 ? "sebu" : "vivi";
  std::string where;
  std::vector<db::Value> params;
  const auto add = [&](const std::string& condition, db::Value value) {
    params.push_back(std::move(value));
    where += (where.empty() ? " WHERE " : " AND ") +
             fmt::format(fmt::runtime(condition), a, params.size());
  };
  if (!f.key.empty()) {
    add("d.{0}_pkey = ${1}", db::Value(f.key));
  } else {
    if (mode == 1 && f.pending_only)
      where =
          " WHERE d.vivi_pkey IN (SELECT seli_vivi_fkey FROM Sell_Order_Iten WHERE seli_qty >"
          " (COALESCE(seli_qty_faturado, 0) + COALESCE(seli_qty_cancelado, 0)))";
    if (!f.site.empty()) add("d.{0}_site = ${1}", db::Value(f.site));
    if (!f.movement.empty()) add("d.{0}_moty_fkey = ${1}", db::Value(f.movement));
    if (!f.series.empty()) add("d.{0}_seri = ${1}", db::Value(f.series));
    if (!f.seller.empty()) add("d.{0}_sell_fkey = ${1}", db::Value(f.seller));
    if (f.from) {
      // Half-open: the whole last day counts, whatever its time.
      add("d.{0}_regi_date >= ${1}::timestamp",
          db::Value(vb::DateTime::from_day_number(f.from->day_number())));
      add("d.{0}_regi_date < ${1}::timestamp + interval '1 day'",
          db::Value(vb::DateTime::from_day_number(f.to.day_number())));
    }
    if (!f.customers.empty())
      add("d.{0}_cust_fkey = ANY(${1}::citext[])", db::Value(core::text_array(f.customers)));
    if (!f.condition.empty()) add("d.{0}_tall_fkey = ${1}", db::Value(f.condition));
    if (!vb::Trim(f.number).empty())
      add("d.{0}_docu_numb::text ILIKE '%' || ${1} || '%' ESCAPE '\\'",
          db::Value(mod_General_Trevandolio::LikeLiteral(vb::Trim(f.number))));
  }
  const bool net = mode == 1 && rebates_apply();
  return read_listed(conn().open(list_select(mode, net) + where + list_order(mode),
                                 std::span<const db::Value>(params)));
}

std::string listed_documents_sql(int mode, bool by_key, bool net) {
  const char* alias = mode == 0 ? "sebu" : "vivi";
  return list_select(mode, net) +
         (by_key ? fmt::format(" WHERE d.{}_pkey = $1", alias)
                 : fmt::format(" WHERE d.{0}_site = $1 AND d.{0}_regi_date >= $2::timestamp AND"
                               " d.{0}_regi_date < $2::timestamp + interval '1 day' * ($3::int"
                               " + 1)",
                               alias)) +
         list_order(mode);
}

std::vector<ListedItem> listed_items(int mode, const std::string& key) {
  db::Recordset rs =
      mode == 0
          ? row_of(
                "SELECT sebi_prod_desc, sebi_qty, sebi_unit_pric FROM"
                " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 ORDER BY sebi_orde, sebi_pkey",
                key)
          : row_of(
                "SELECT seli_prod_desc, seli_qty, seli_unit_pric FROM Sell_Order_Iten"
                " WHERE seli_vivi_fkey = $1 ORDER BY seli_orde, seli_pkey",
                key);
  std::vector<ListedItem> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), number_at(rs, 1), number_at(rs, 2)});
  return out;
}

std::set<std::string> service_products(const std::vector<std::string>& products) {
  std::set<std::string> out;
  if (products.empty()) return out;
  for (const std::string& key : core::first_column(conn().open(
           "SELECT lower(prod_pkey::text) FROM Product WHERE prod_pkey = ANY($1::citext[]) AND"
           " COALESCE(prod_service, 0) <> 0",
           {db::Value(core::text_array(products))})))
    out.insert(vb::Trim(key));
  return out;
}

double withheld_iss(const std::string& customer_key, const std::string& site,
                    const std::vector<ServiceLine>& lines) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE((SELECT cust_retem_issqn FROM Customer WHERE cust_pkey = $1), 0)::int <> 0,"
      " COALESCE((SELECT site_aliquota_issqn FROM Site WHERE site_site = $2 ORDER BY site_pkey"
      " LIMIT 1), 0)",
      {db::Value(customer_key), db::Value(site)});
  if (rs.EOF_() || !rs.Fields(0).Value().to_bool()) return 0;
  const db::Value r = rs.Fields(1).Value();
  const double rate = r.is_null() || r.is_empty() ? 0 : std::round(r.to_double() * 100) / 100;
  if (rate <= 0) return 0;
  std::vector<std::string> products;
  for (const ServiceLine& l : lines) products.push_back(l.product);
  const std::set<std::string> services = service_products(products);
  double total = 0;
  for (const ServiceLine& l : lines)
    if (services.count(vb::LCase(vb::Trim(l.product))) > 0) total += l.subtotal;
  if (total <= 0) return 0;
  // At the cent, halves away from zero, as the amount is shown.
  const double amount = rate * total / 100;
  return std::floor(amount * 100 + 0.5 + 1e-9) / 100;
}

namespace {

DeliveryStep delivery_state(const std::string& order_key) {
  db::Recordset rs = row_of(
      "SELECT vivi_delivery_start IS NOT NULL, vivi_delivery_end IS NOT NULL FROM Sell_Order"
      " WHERE vivi_pkey = $1",
      order_key);
  if (rs.EOF_()) return DeliveryStep::NoOrder;
  if (!rs.Fields(0).Value().to_bool()) return DeliveryStep::NotStarted;
  return rs.Fields(1).Value().to_bool() ? DeliveryStep::AlreadyFinished
                                        : DeliveryStep::AlreadyStarted;
}

}  // namespace

DeliveryStep start_delivery(const std::string& order_key) {
  // The test and the record are one statement: of two workstations, one records.
  const long n = conn().execute(
      "UPDATE Sell_Order SET vivi_delivery_start = GETDATE() WHERE vivi_pkey = $1 AND"
      " vivi_delivery_start IS NULL",
      {db::Value(order_key)});
  if (n > 0) return DeliveryStep::Recorded;
  const DeliveryStep s = delivery_state(order_key);
  return s == DeliveryStep::AlreadyFinished ? DeliveryStep::AlreadyStarted : s;
}

DeliveryStep finish_delivery(const std::string& order_key) {
  const long n = conn().execute(
      "UPDATE Sell_Order SET vivi_delivery_end = GETDATE() WHERE vivi_pkey = $1 AND"
      " vivi_delivery_start IS NOT NULL AND vivi_delivery_end IS NULL",
      {db::Value(order_key)});
  if (n > 0) return DeliveryStep::Recorded;
  return delivery_state(order_key);
}

LoadedDocument load_document(int mode, const std::string& key, bool serial_numbers) {
  const bool budget = mode == 0;
  const char* a = budget ? "sebu" : "vivi";
  LoadedDocument d;
  // An order names its service orders in the same statement, joined by the unit separator
  // (a key never holds it).
  db::Recordset rs =
      row_of(budget ? std::string("SELECT * FROM Sell_Order_Budget WHERE sebu_pkey = $1")
                    : std::string("SELECT *, (SELECT string_agg(oser_pkey::text, chr(31) ORDER BY"
                                  " oser_pkey) FROM OS WHERE oser_vivi_fkey = vivi_pkey) AS"
                                  " linked_service_orders FROM Sell_Order WHERE vivi_pkey = $1"),
             key);
  if (rs.EOF_()) return d;
  const auto t = [&](const char* column) {
    return core::trimmed(rs, fmt::format("{}_{}", a, column).c_str());
  };
  const auto n = [&](const char* column) {
    return number_of(rs, fmt::format("{}_{}", a, column).c_str());
  };
  d.found = true;
  d.key = t("pkey");
  d.number = t("docu_numb");
  const db::Value issued = rs.Fields(fmt::format("{}_regi_date", a)).Value();
  if (!issued.is_null() && !issued.is_empty()) d.issued = issued.as_date();
  d.site = t("site");
  d.movement = t("moty_fkey");
  d.series = t("seri");
  d.customer = t("cust_fkey");
  d.seller = t("sell_fkey");
  d.condition = t("tall_fkey");
  d.carrier = t("carr_fkey");
  d.carr_paid = t("carr_paid");
  d.carr_placa = t("carr_placa");
  d.carr_placa_uf = t("carr_placa_uf");
  d.carr_marc = t("carr_marc");
  d.carr_nume = t("carr_nume");
  d.carr_espe = t("carr_espe");
  // Only orders record where the goods are taken from.
  if (!budget) d.local_retirada = core::text_of(rs, "vivi_local_retirada");
  d.contato = t("contato_cliente");
  d.prazo = t("prazo_entrega");
  d.memo = t("memo");
  d.memo_interno = t("memo_interno");
  d.embalagem = t("embalagem");
  d.garantia = t("garantia");
  d.channel = t("cana_fkey");
  d.expenses = n("desp_acce");
  d.freight = n("carr_valo");
  d.discount = n("disc_valo");
  d.carr_qty = n("carr_qty");
  d.peso_brut = n("carr_peso_brut");
  d.peso_liqu = n("carr_peso_liqu");
  if (budget) {
    d.referencia = t("orca_refe");
    d.validade = t("validade");
    d.nome_pgto = t("nome_pgto");
  } else {
    d.referencia = t("pedi_refe");
    d.position = t("sopo_fkey");
    const db::Value r = rs.Fields("vivi_data_recebimento").Value();
    if (!r.is_null() && !r.is_empty() && r.as_date().year() > 1900) d.received = r.as_date();
    const std::string linked = core::text_of(rs, "linked_service_orders");
    for (size_t from = 0; !linked.empty() && from <= linked.size();) {
      const size_t end = std::min(linked.find('\x1f', from), linked.size());
      d.service_orders.push_back(linked.substr(from, end - from));
      from = end + 1;
    }
  }
  // The items with their product's unit and manufacturer, in one statement.
  const char* it = budget ? "Sell_Order_Budget_Iten" : "Sell_Order_Iten";
  const char* i = budget ? "sebi" : "seli";
  db::Recordset items = row_of(
      fmt::format("SELECT {1}_pkey, {1}_prod_fkey, {1}_prod_bar__code, {1}_prod_desc, p.prod_unit,"
                  " f.fact_desc, {1}_qty, {1}_unit_pric, {1}_orig_pric, {1}_perc_icms,"
                  " {1}_perc_icms_base, {1}_perc_ipi, {1}_icms_valor_st, {1}_icms_valor_base_st,"
                  " {1}_perc_iva, {1}_pric_list, {2} AS billed, {3} AS delivery,"
                  " {1}_explosao_pai_prod_fkey, {1}_explosao_chave, {1}_explosao_pai_qtde, {5}"
                  " FROM {0} LEFT JOIN Product p ON p.prod_pkey = {1}_prod_fkey"
                  " LEFT JOIN Factory f ON f.fact_pkey = p.prod_fact_fkey"
                  " WHERE {1}_{4}_fkey = $1 ORDER BY {1}_orde, {1}_pkey",
                  it, i, budget ? "sebi_qty_converted" : "seli_qty_faturado",
                  budget ? "to_char(GETDATE()::date + COALESCE(sebi_deli_days, 0), 'DD/MM/YYYY')"
                         : "to_char(seli_deli_date, 'DD/MM/YYYY')",
                  a,
                  !budget && serial_numbers
                      ? "(SELECT sift_lote_numero_fkey FROM Sell_Order_Iten_Fat_Series"
                        " WHERE sift_seli_fkey = seli_pkey ORDER BY sift_regi_date, sift_pkey "
                        "LIMIT 1) AS serial"
                      : "NULL AS serial"),
      key);
  for (; !items.EOF_(); items.MoveNext()) {
    LoadedItem l;
    l.key = core::trimmed(items, 0);
    l.product = core::trimmed(items, 1);
    l.code = core::trimmed(items, 2);
    l.description = core::text_of(items, 3);
    l.unit = core::trimmed(items, 4);
    l.manufacturer = core::trimmed(items, 5);
    l.qty = number_at(items, 6);
    l.unit_price = number_at(items, 7);
    l.list_price = number_at(items, 8);
    l.icms = number_at(items, 9);
    l.icms_base = number_at(items, 10);
    l.ipi = number_at(items, 11);
    l.st = number_at(items, 12);
    l.st_base = number_at(items, 13);
    l.iva = number_at(items, 14);
    l.list = static_cast<int>(number_at(items, 15));
    l.billed = number_at(items, 16);
    l.delivery = core::trimmed(items, 17);
    l.kit_parent = core::trimmed(items, 18);
    l.kit_key = core::trimmed(items, 19);
    l.kit_qty = number_at(items, 20);
    l.serial = core::trimmed(items, 21);
    d.items.push_back(l);
  }
  const char* inst = budget ? "Sell_Order_Budget_ToReceive" : "Sell_Order_ToReceive";
  const char* s = budget ? "setb" : "seto";
  db::Recordset plan =
      row_of(fmt::format("SELECT {1}_days, {1}_perc, btrim(COALESCE({1}_acpa_fkey::text, '')),"
                         " acpa_nome FROM {0} LEFT JOIN Account_Payment_Type ON acpa_pkey ="
                         " {1}_acpa_fkey WHERE {1}_{2}_fkey = $1 ORDER BY {1}_sequ",
                         inst, s, a),
             key);
  for (; !plan.EOF_(); plan.MoveNext()) {
    const db::Value days = plan.Fields(0).Value(), perc = plan.Fields(1).Value();
    d.instalments.push_back({days.is_null() ? 0 : static_cast<int>(days.to_double()),
                             perc.is_null() ? 0 : perc.to_double(), core::trimmed(plan, 2),
                             core::trimmed(plan, 3)});
  }
  const char* part = budget ? "Sell_Order_Budget_Participantes" : "Sell_Order_Participantes";
  const char* pa = budget ? "seba" : "sepa";
  db::Recordset people = row_of(
      fmt::format("SELECT dist_pkey, dist_alia, {1}_comissao, tall_pkey, tall_desc, {1}_valor"
                  " FROM {0} INNER JOIN Distributor ON {1}_dist_fkey = dist_pkey"
                  " LEFT JOIN Installmenting ON {1}_tall_fkey = tall_pkey"
                  " WHERE {1}_{2}_fkey = $1 ORDER BY {1}_pkey",
                  part, pa, a),
      key);
  for (; !people.EOF_(); people.MoveNext()) {
    const auto num = [&](int c) {
      const db::Value v = people.Fields(c).Value();
      return v.is_null() || v.is_empty() ? 0 : std::trunc(v.to_double() * 100) / 100;
    };
    d.professionals.push_back({core::trimmed(people, 0), core::trimmed(people, 1),
                               core::trimmed(people, 3), core::trimmed(people, 4), num(2), num(5)});
  }
  return d;
}

bool order_has_cancelled_items(const std::string& order_key) {
  db::Recordset rs = row_of(
      "SELECT COALESCE(SUM(seli_qty_cancelado), 0) > 0 FROM Sell_Order_Iten WHERE"
      " seli_vivi_fkey = $1",
      order_key);
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

std::vector<ServiceOrderLine> service_order_lines(const std::vector<std::string>& oser_keys) {
  std::vector<ServiceOrderLine> out;
  if (oser_keys.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT osit_oser_fkey, osit_prod_fkey, prod_bar__code, prod_desc, prod_unit, osit_lote,"
      " fact_desc, osit_qtde, osit_unit_price, prod_sell_price, prod_defa_tax1,"
      " prod_defa_tax1_base, prod_defa_tax2 FROM OS_Itens"
      " INNER JOIN Product ON osit_prod_fkey = prod_pkey"
      " INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
      " INNER JOIN unnest($1::text[]) WITH ORDINALITY AS k(oser, pos)"
      " ON osit_oser_fkey = k.oser::citext"
      " WHERE COALESCE(osit_sai_nota, 0) = 0 AND osit_unit_price > 0"
      " ORDER BY k.pos, osit_pkey",
      {db::Value(core::text_array(oser_keys))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ServiceOrderLine l;
    l.service_order = core::trimmed(rs, "osit_oser_fkey");
    l.product_key = core::trimmed(rs, "osit_prod_fkey");
    l.code = core::trimmed(rs, "prod_bar__code");
    l.description = core::trimmed(rs, "prod_desc");
    l.unit = core::trimmed(rs, "prod_unit");
    l.lot = core::trimmed(rs, "osit_lote");
    l.manufacturer = core::trimmed(rs, "fact_desc");
    l.qty = number_of(rs, "osit_qtde");
    l.unit_price = number_of(rs, "osit_unit_price");
    l.list_price = number_of(rs, "prod_sell_price");
    l.icms = number_of(rs, "prod_defa_tax1");
    l.icms_base = number_of(rs, "prod_defa_tax1_base");
    l.ipi = number_of(rs, "prod_defa_tax2");
    out.push_back(std::move(l));
  }
  return out;
}

ServiceOrderFacts service_order_facts(const std::string& oser_key) {
  db::Recordset rs = row_of(
      "SELECT oser_docu_numb, oser_cust_fkey, oser_empl_fkey, oser_atend_contato,"
      " oser_tacografo_numero, oser_tacografo_marca, oser_tacografo_modelo, oser_solicitante,"
      " veitr_placa, veitr_modelo, veitr_renavan, vemrc_nome, empl_desc, oser_memo FROM OS"
      " LEFT JOIN Veiculos_Terceiros ON oser_veitr_id = veitr_id"
      " LEFT JOIN Veiculos_Marca ON veitr_vemrc_id = vemrc_id"
      " LEFT JOIN Employee ON oser_empl_fkey = empl_pkey WHERE oser_pkey = $1",
      oser_key);
  ServiceOrderFacts f;
  if (rs.EOF_()) return f;
  const auto text = [&](const char* c) { return core::text_of(rs, c); };
  f.number = core::trimmed(rs, "oser_docu_numb");
  f.customer_key = core::trimmed(rs, "oser_cust_fkey");
  f.employee_key = core::trimmed(rs, "oser_empl_fkey");
  f.contact = text("oser_atend_contato");
  f.tachograph_number = text("oser_tacografo_numero");
  f.tachograph_make = text("oser_tacografo_marca");
  f.tachograph_model = text("oser_tacografo_modelo");
  f.requester = text("oser_solicitante");
  f.plate = text("veitr_placa");
  f.model = text("veitr_modelo");
  f.renavam = text("veitr_renavan");
  f.make = text("vemrc_nome");
  f.employee_name = text("empl_desc");
  f.memo = text("oser_memo");
  return f;
}

double kit_multiple(const std::string& kit_key) {
  db::Recordset rs = row_of(
      "SELECT prmo_embalagem_multiplo FROM Product INNER JOIN product_mount ON"
      " prmo_pkey = prod_prmo_fkey WHERE prod_pkey = $1",
      kit_key);
  const double m = rs.EOF_() ? 0 : number_of(rs, "prmo_embalagem_multiplo");
  return m > 0 ? m : 1;
}

std::optional<KitComponent> kit_component(const std::string& product_key) {
  db::Recordset rs = row_of(
      "SELECT prod_bar__code, prod_desc, prod_unit, prod_defa_tax1, prod_defa_tax1_base,"
      " prod_defa_tax2, prod_defa_tax3, prod_trib_situ_a, prod_trib_situ, prod_sell_price,"
      " fact_desc FROM Product INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
      " WHERE prod_pkey = $1",
      product_key);
  if (rs.EOF_()) return std::nullopt;
  KitComponent k;
  k.code = core::trimmed(rs, "prod_bar__code");
  k.description = core::trimmed(rs, "prod_desc");
  k.unit = core::trimmed(rs, "prod_unit");
  k.manufacturer = core::trimmed(rs, "fact_desc");
  k.tax = {number_of(rs, "prod_defa_tax1"),       number_of(rs, "prod_defa_tax1_base"),
           number_of(rs, "prod_defa_tax2"),       number_of(rs, "prod_defa_tax3"),
           core::trimmed(rs, "prod_trib_situ_a"), core::trimmed(rs, "prod_trib_situ")};
  k.sell_price = number_of(rs, "prod_sell_price");
  return k;
}

std::string new_kit_key() { return core::trimmed(conn().open("SELECT NEWID()"), 0); }

std::vector<Entry> service_order_types() {
  return entries("SELECT osti_pkey, osti_desc FROM OS_Tipo ORDER BY osti_desc, osti_pkey");
}

std::vector<Entry> service_order_statuses(const std::string& type_key) {
  db::Recordset rs = conn().open(
      "SELECT osst_pkey, osst_desc FROM OS_Status s WHERE NOT EXISTS (SELECT 1 FROM"
      " OS_Status_Tipo x WHERE x.osxx_osst_fkey = s.osst_pkey) OR EXISTS (SELECT 1 FROM"
      " OS_Status_Tipo x WHERE x.osxx_osst_fkey = s.osst_pkey AND x.osxx_osti_fkey = $1)"
      " ORDER BY osst_desc, osst_pkey",
      {db::Value(type_key)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return out;
}

std::string document_number(int mode, const std::string& key) {
  db::Recordset rs =
      row_of(mode == 0 ? "SELECT sebu_docu_numb FROM Sell_Order_Budget WHERE"
                         " sebu_pkey = $1"
                       : "SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1",
             key);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

long order_items_of_kind(const std::string& order_key, bool service) {
  db::Recordset rs = conn().open(
      "SELECT count(*) FROM Sell_Order_Iten INNER JOIN Product ON seli_prod_fkey = prod_pkey"
      " WHERE seli_vivi_fkey = $1 AND COALESCE(prod_service, 0) = $2",
      {db::Value(order_key), db::Value(service ? 1 : 0)});
  return rs.EOF_() ? 0 : static_cast<long>(number_at(rs, 0));
}

bool order_has_invoiced_items(const std::string& order_key) {
  db::Recordset rs = row_of(
      "SELECT COALESCE(SUM(seli_qty_faturado), 0) > 0 FROM Sell_Order_Iten WHERE"
      " seli_vivi_fkey = $1",
      order_key);
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

std::string invoice_series_model(const std::string& fiou_key) {
  db::Recordset rs = row_of(
      "SELECT seri_modelo FROM Fiscal_Document_Out INNER JOIN Fiscal_Series ON"
      " fiou_seri = seri_pkey WHERE fiou_pkey = $1",
      fiou_key);
  return rs.EOF_() ? std::string() : vb::UCase(core::trimmed(rs, 0));
}

double order_receivables(const std::string& order_key) {
  db::Recordset rs =
      row_of("SELECT COALESCE(SUM(tore_valu), 0) FROM Account_ToReceive WHERE tore_vivi_fkey = $1",
             order_key);
  return rs.EOF_() ? 0 : std::round(rs.Fields(0).Value().to_double() * 100) / 100;
}

const char* price_list_search_sql() {
  return "SELECT p.prod_pkey, btrim(COALESCE(p.prod_bar__code::text, '')),"
         " CASE WHEN btrim(COALESCE(p.prod_codigo_fabricante::text, '')) <> '' THEN"
         " btrim(p.prod_codigo_fabricante::text) || ' | ' || COALESCE(r.refe, '') ELSE"
         " COALESCE(r.refe, '') END, p.prod_desc, p.prod_unit, f.fact_desc,"
         " COALESCE(s.actu, 0), COALESCE(s.lock, 0), p.prod_localizacao, p.prod_sell_price,"
         " p.prod_memo, p.prod_picture_small IS NOT NULL"
         " FROM Product p INNER JOIN Factory f ON p.prod_fact_fkey = f.fact_pkey"
         " LEFT JOIN LATERAL (SELECT SUM(stoc_actu_qty) AS actu, SUM(stoc_lock_qty) AS lock"
         "   FROM Stock WHERE stoc_prod_fkey = p.prod_pkey AND stoc_almx_fkey = $3) s ON true"
         " LEFT JOIN LATERAL (SELECT btrim(disp_refe::text) AS refe FROM Distributor_Product"
         "   WHERE disp_prod_fkey = p.prod_pkey ORDER BY disp_pkey LIMIT 1) r ON true"
         " WHERE (voq_unaccent(p.prod_desc::text) LIKE '%' || voq_unaccent($1) || '%' ESCAPE '\\'"
         "   OR voq_unaccent(COALESCE(p.prod_alia::text, '')) LIKE '%' || voq_unaccent($1) || '%'"
         "   ESCAPE '\\' OR p.prod_bar__code::text ILIKE $1 || '%' ESCAPE '\\'"
         "   OR p.prod_codigo_gtin::text ILIKE $1 || '%' ESCAPE '\\'"
         "   OR p.prod_codigo_fabricante::text ILIKE $1 || '%' ESCAPE '\\'"
         "   OR p.prod_pkey IN (SELECT disp_prod_fkey FROM Distributor_Product WHERE"
         "     disp_refe::text ILIKE '%' || $1 || '%' ESCAPE '\\'))"
         " AND COALESCE(btrim(p.prod_fal3_fkey::text), '') <> $2"
         " AND COALESCE(p.prod_sc_produto, 0) = 0 AND p.prod_type = '2'"
         " AND ($4::int < 0 OR COALESCE(p.prod_service, 0) = $4::int)"
         " ORDER BY p.prod_desc, p.prod_pkey";
}

std::vector<PriceListRow> price_list_search(const std::string& text, PriceListKind kind,
                                            const std::string& warehouse) {
  const std::string literal = mod_General_Trevandolio::LikeLiteral(vb::Trim(text));
  const int service = kind == PriceListKind::Products   ? 0
                      : kind == PriceListKind::Services ? 1
                                                        : -1;
  db::Recordset rs =
      conn().open(price_list_search_sql(), {db::Value(literal), db::Value(stock::kDirectSaleFamily),
                                            db::Value(warehouse), db::Value(service)});
  std::vector<PriceListRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), core::trimmed(rs, 4), core::trimmed(rs, 5),
                   core::trimmed(rs, 8), core::trimmed(rs, 10), number_at(rs, 6), number_at(rs, 7),
                   number_at(rs, 9), rs.Fields(11).Value().to_bool()});
  }
  return out;
}

std::vector<WarehouseStock> warehouse_stock(const std::string& product_key) {
  std::vector<WarehouseStock> out;
  if (product_key.empty()) return out;
  db::Recordset rs = row_of(
      "SELECT almx_pkey, almx_desc, stoc_actu_qty, stoc_lock_qty FROM Stock INNER JOIN"
      " Almoxarifados ON stoc_almx_fkey = almx_pkey WHERE stoc_prod_fkey = $1"
      " ORDER BY stoc_actu_qty DESC, almx_pkey",
      product_key);
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), number_of(rs, "stoc_actu_qty"),
                   number_of(rs, "stoc_lock_qty")});
  return out;
}

ProfessionalFacts professional_facts(const std::string& supplier_key) {
  db::Recordset rs = row_of(
      "SELECT dist_alia, dist_dity_fkey FROM Distributor WHERE dist_pkey = $1 AND"
      " btrim(COALESCE(dist_status::text, '')) = '2'",
      supplier_key);
  if (rs.EOF_()) return {};
  return {true, core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

std::string condition_description(const std::string& condition_key) {
  db::Recordset rs =
      row_of("SELECT tall_desc FROM Installmenting WHERE tall_pkey = $1", condition_key);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

DocumentIdentity document_identity(int mode, const std::string& key) {
  db::Recordset rs = row_of(
      mode == 0 ? "SELECT sebu_docu_numb, cust_desc FROM Sell_Order_Budget LEFT JOIN Customer ON"
                  " sebu_cust_fkey = cust_pkey WHERE sebu_pkey = $1"
                : "SELECT vivi_docu_numb, cust_desc FROM Sell_Order LEFT JOIN Customer ON"
                  " vivi_cust_fkey = cust_pkey WHERE vivi_pkey = $1",
      key);
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

void change_seller(int mode, const std::vector<std::string>& keys, const std::string& seller) {
  Marn_Generic::TransactionScope tx("frmPedVenda_Balcao.Alterar_Vendedor()");
  const db::Value list(core::text_array(keys));
  if (mode == 0) {
    conn().execute(
        "UPDATE Sell_Order_Budget SET sebu_sell_fkey = $1 WHERE sebu_pkey ="
        " ANY($2::citext[])",
        {db::Value(seller), list});
  } else {
    conn().execute(
        "UPDATE Sell_Order SET vivi_sell_fkey = $1, vivi_delivery_end = NULL WHERE"
        " vivi_pkey = ANY($2::citext[])",
        {db::Value(seller), list});
    conn().execute(
        "DELETE FROM Pronto_Retorno WHERE prrt_prsd_fkey IN (SELECT prsd_pkey FROM"
        " Pronto_Envio WHERE prsd_vivi_fkey = ANY($1::citext[]))",
        {list});
    conn().execute("DELETE FROM Pronto_Envio WHERE prsd_vivi_fkey = ANY($1::citext[])", {list});
  }
  tx.commit();
}

DocumentNotes document_notes(int mode, const std::string& key) {
  db::Recordset rs =
      row_of(mode == 0 ? "SELECT sebu_memo_interno, NULL::timestamp FROM Sell_Order_Budget WHERE"
                         " sebu_pkey = $1"
                       : "SELECT vivi_memo_interno, vivi_data_recebimento FROM Sell_Order WHERE"
                         " vivi_pkey = $1",
             key);
  DocumentNotes n;
  if (rs.EOF_()) return n;
  n.memo_interno = core::trimmed(rs, 0);
  const db::Value d = rs.Fields(1).Value();
  if (!d.is_null() && !d.is_empty() && d.as_date().year() > 1900) n.received = d.as_date();
  return n;
}

void set_internal_notes(int mode, const std::string& key, const std::string& notes) {
  conn().execute(mode == 0 ? "UPDATE Sell_Order_Budget SET sebu_memo_interno = $1 WHERE"
                             " sebu_pkey = $2"
                           : "UPDATE Sell_Order SET vivi_memo_interno = $1 WHERE vivi_pkey = $2",
                 {db::Value(notes), db::Value(key)});
}

void set_delivery_date(const std::string& order_key, vb::DateTime date) {
  conn().execute("UPDATE Sell_Order SET vivi_data_recebimento = $1 WHERE vivi_pkey = $2",
                 {db::Value(date), db::Value(order_key)});
}

std::vector<HistoryRow> purchase_history(const std::string& customer_key, bool invoiced) {
  db::Recordset rs = row_of(
      invoiced ? "SELECT fiou_date, fiou_docu_numb, fiot_prod_desc, fiot_qty, fiot_unit_pric,"
                 " fiot_qty * fiot_unit_pric FROM Fiscal_Document_Out_Item INNER JOIN"
                 " Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey INNER JOIN Moviment_Type ON"
                 " fiou_moty_fkey = moty_pkey WHERE moty_venda = 1 AND fiou_stat = '4' AND"
                 " fiou_cust_fkey = $1 ORDER BY fiou_date DESC, fiou_pkey DESC LIMIT 20"
               : "SELECT vivi_regi_date, vivi_docu_numb, seli_prod_desc, seli_qty_total,"
                 " seli_unit_pric, seli_qty_total * seli_unit_pric FROM Sell_Order_Iten INNER"
                 " JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey INNER JOIN Moviment_Type ON"
                 " vivi_moty_fkey = moty_pkey WHERE moty_venda = 1 AND vivi_cust_fkey = $1"
                 " ORDER BY vivi_regi_date DESC, vivi_pkey DESC LIMIT 20",
      customer_key);
  std::vector<HistoryRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value d = rs.Fields(0).Value();
    out.push_back(
        {d.is_null() || d.is_empty() ? std::nullopt : std::optional<vb::DateTime>(d.as_date()),
         core::trimmed(rs, 1), core::text_of(rs, 2), number_at(rs, 3), number_at(rs, 4),
         number_at(rs, 5)});
  }
  return out;
}

std::vector<DashboardRow> delivery_dashboard(vb::DateTime from, const std::string& seller) {
  // The elapsed minutes as the server counts them (minute boundaries crossed); an order dated
  // later than now, or without a start, counts 999 days (a future order already started: -1).
  db::Recordset rs = conn().open(
      "SELECT o.vivi_pkey, a.answer, o.vivi_docu_numb, o.vivi_regi_date,"
      " btrim(COALESCE(c.cust_alia::text, '')), btrim(COALESCE(s.sell_alia::text, '')),"
      " o.vivi_delivery_start, e.minutes"
      " FROM Sell_Order o"
      " LEFT JOIN Customer c ON c.cust_pkey = o.vivi_cust_fkey"
      " LEFT JOIN Seller s ON s.sell_pkey = o.vivi_sell_fkey"
      " LEFT JOIN LATERAL (SELECT r.prrt_prrp_fkey::text || ' - ' || p.prrp_desc AS answer"
      "   FROM Pronto_Retorno r INNER JOIN Pronto_Envio n ON r.prrt_prsd_fkey = n.prsd_pkey"
      "   INNER JOIN Pronto_Respostas p ON r.prrt_prrp_fkey = p.prrp_pkey"
      "   WHERE n.prsd_vivi_fkey = o.vivi_pkey ORDER BY r.prrt_data_retorno DESC LIMIT 1) a"
      "   ON true"
      " CROSS JOIN LATERAL (SELECT CASE"
      "   WHEN o.vivi_regi_date > GETDATE() AND (o.vivi_delivery_start IS NULL OR"
      "     o.vivi_delivery_start::date = DATE '1900-01-01') THEN 1438560"
      "   WHEN o.vivi_regi_date > GETDATE() THEN -1"
      "   WHEN o.vivi_delivery_start IS NULL THEN 1438560"
      "   ELSE DATEDIFF('minute', o.vivi_delivery_start, GETDATE()) END AS minutes) e"
      " WHERE o.vivi_delivery_end IS NULL AND o.vivi_regi_date >= $1::timestamp"
      " AND ($2 = '' OR o.vivi_sell_fkey = $2)"
      " ORDER BY e.minutes DESC, o.vivi_pkey",
      {db::Value(vb::DateTime::from_day_number(from.day_number())), db::Value(seller)});
  std::vector<DashboardRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto date = [&](int c) -> std::optional<vb::DateTime> {
      const db::Value v = rs.Fields(c).Value();
      if (v.is_null() || v.is_empty()) return std::nullopt;
      return v.as_date();
    };
    const db::Value minutes = rs.Fields(7).Value();
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 4), core::trimmed(rs, 5), date(3), date(6),
                   minutes.is_null() ? 0 : static_cast<long long>(minutes.to_double())});
  }
  return out;
}

void release_items(const std::string& order_key) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = seli_qty, seli_qty_conferido = seli_qty"
      " WHERE seli_vivi_fkey = $1",
      {db::Value(order_key)});
}

void tie_exchange_document(const std::string& fiou_key, const std::string& order_key) {
  conn().execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_troca_vivi_fkey = $1"
      " WHERE fiex_fiou_fkey = $2",
      {db::Value(order_key), db::Value(fiou_key)});
}

}  // namespace sales::counter_sale
