/*
 * Reads what the counter sale screens need to know about products, customers, sellers, carriers
 * and conditions, and supplies the stored side of document numbering. Lookups follow one pattern:
 * run a bound query, return a default or empty result when no row comes back, otherwise copy
 * trimmed texts and numbers into a plain record. Product prices are copied by column position, so
 * those SELECT lists and their loops must change together. For numbering, the mode chooses between
 * budgets and orders in the same way for the highest counter, the check of a number and the lock.
 * Nothing is cached between calls.
 */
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
#include "sales/counter_sale/counter_sale_store_rows.h"
#include "sales/sell_orders/sell_order_numbering.h"
#include "stock/posting/Cls_Stock.h"

namespace sales::counter_sale {

using namespace store_rows;

// Copies one carrier row; an unknown key returns the default record with `found` unset.
CarrierFacts carrier_facts(const std::string& carrier_key) {
  db::Recordset rs = row_of(
      "SELECT carr_code, carr_desc, carr_is___ente, carr_docu_01, carr_docu_02, carr_adrr,"
      " carr_numb, carr_comp, carr_neib, carr_zip, carr_city FROM Carrier WHERE carr_pkey = $1",
      carrier_key);
  CarrierFacts c;
  if (rs.EOF_()) return c;
  c.description = core::trimmed(rs, "carr_desc");
  // `found` follows the description, not the row: a carrier stored with a blank description counts
  // as not found, though its other fields are still filled in.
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

// Links a login to its employee key, the value seller lookups such as seller_rights take. An
// unknown user gives default facts.
UserFacts user_facts(const std::string& user_key) {
  db::Recordset rs =
      row_of("SELECT cuse_empl_fkey, cuse_desc FROM VOQ_User WHERE cuse_pkey = $1", user_key);
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "cuse_empl_fkey"), core::trimmed(rs, "cuse_desc")};
}

// Expects the employee key, since sellers are stored under it. An unknown seller gets the default
// rights.
SellerRights seller_rights(const std::string& employee_key) {
  db::Recordset rs = row_of(
      "SELECT sell_inativo, sell_free_balcao, sell_balcao_venda_livre FROM Seller"
      " WHERE sell_pkey = $1",
      employee_key);
  if (rs.EOF_()) return {};
  // An inactive seller loses both rights, whatever his own flags say.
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

// `ORDER BY 2` sorts by the second selected column, the alias, so reordering the columns would
// change the sort.
std::vector<Entry> active_sellers() {
  return entries(
      "SELECT sell_pkey, sell_alia FROM Seller"
      " WHERE COALESCE(sell_inativo, 0) = 0 ORDER BY 2, sell_pkey");
}

// Lists sellers whose user has this branch as default, plus those whose user may switch branches,
// whatever their default. The inner join leaves out sellers without a user, and the grouping keeps
// a seller with several users from appearing more than once.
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

// Differs from branch_sellers in two ways: an empty `site` admits each branch, and `all` also
// admits inactive sellers. A seller still needs a user to be listed.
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

// An unknown product returns with `found` unset, so check that before using the prices.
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
  // Prices sit in columns 3 to 12 of the SELECT: list[0] is prod_sell_price and list[9] is
  // prod_sell_pric10. A column added before them shifts each price unless the offset changes too.
  for (int n = 0; n < 10; ++n) p.list[n] = number_at(rs, 3 + n);
  return p;
}

// Gathers in one query what product_prices, contract_price and item_product return separately, for
// a code instead of a key. The match mode decides which code columns are searched, and at most one
// product is returned.
ReadProduct read_product(const std::string& code, const std::string& customer_key,
                         ProductMatch match) {
  // A blank code could match products stored with a blank bar code or GTIN, so the two narrower
  // modes stop here.
  if (match != ProductMatch::Any && vb::Trim(code).empty()) return {};
  const std::string where = match == ProductMatch::BarCode
                                ? " WHERE prod_bar__code = $1 ORDER BY prod_pkey"
                            : match == ProductMatch::BarCodeOrGtin
                                ? " WHERE prod_bar__code = $1 OR prod_codigo_gtin = $1"
                                : " WHERE prod_bar__code = $1 OR prod_codigo_resumido = $1"
                                  " OR prod_codigo_gtin = $1 ORDER BY (prod_bar__code = $1) DESC,"
                                  " (prod_codigo_resumido = $1) DESC, prod_pkey";
  // The subquery takes the customer's highest contract price, or 0 when there is none. The left
  // join keeps a product without a manufacturer in the result, and has_factory records whether one
  // was found.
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
  // The key comes first in this SELECT, so prices begin at column 4, one further than in
  // product_prices.
  for (int n = 0; n < 10; ++n) r.prices.list[n] = number_at(rs, 4 + n);
  r.contract = number_of(rs, "contract");
  // `item` stays null for a product without a manufacturer, matching the inner join in
  // item_product. Prices are filled in even then, so a found product does not guarantee an item.
  // The third list price, list[2], is the prod_sell_pric3 that item_product reads.
  if (rs.Fields("has_factory").Value().to_bool())
    r.item = std::make_shared<ItemProduct>(
        ItemProduct{core::trimmed(rs, "prod_unit"), core::trimmed(rs, "fact_desc"),
                    number_of(rs, "prod_defa_tax1"), number_of(rs, "prod_defa_tax1_base"),
                    number_of(rs, "prod_defa_tax2"), r.prices.list[2],
                    number_of(rs, "prod_defa_tax3"), r.prices.service,
                    core::trimmed(rs, "prod_trib_situ_a"), core::trimmed(rs, "prod_trib_situ")});
  return r;
}

// Searches bar code, short code and GTIN together. The product key closes the ordering so that
// equally ranked products are returned consistently; an empty result means no match.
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
  // 12 is written "12", 12.5 first becomes "12.50" and then "12.5", and 123.456 becomes "123.45".
  // The loop below cannot reach the decimal point, because a value with two decimals written here
  // is not whole and so has a digit other than zero after it.
  std::string written = n == std::trunc(n) ? fmt::format("{:.0f}", n) : fmt::format("{:.2f}", n);
  if (written.find('.') != std::string::npos) {
    while (written.back() == '0') written.pop_back();
  }
  db::Recordset rs =
      row_of("SELECT prod_bar__code FROM Product WHERE prod_codigo_resumido = $1 LIMIT 1", written);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Finds a lot by number within one warehouse. The balance is not filtered, so a lot with nothing
// left is still found and the caller must look at `balance`. A product without a manufacturer is
// kept, with that name blank.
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

// When a customer has several prices for the product, the highest wins, as in read_product. The
// result 0 can mean either no contract or a stored price of zero.
double contract_price(const std::string& product_key, const std::string& customer_key) {
  db::Recordset rs = conn().open(
      "SELECT cupr_pric FROM customer_price WHERE cupr_prod_fkey = $1 AND cupr_cust_fkey = $2"
      " ORDER BY cupr_pric DESC LIMIT 1",
      {db::Value(product_key), db::Value(customer_key)});
  return rs.EOF_() ? 0 : number_of(rs, "cupr_pric");
}

double condition_increase(const std::string& condition_key) {
  // No condition chosen means no increase, answered without a query.
  if (condition_key.empty()) return 0;
  db::Recordset rs = row_of(
      "SELECT tall_acrescimo_preco_perc FROM Installmenting WHERE tall_pkey = $1", condition_key);
  return rs.EOF_() ? 0 : number_of(rs, "tall_acrescimo_preco_perc");
}

// The inner join makes a product without a manufacturer return no result, just like an unknown
// key.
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

// Reads no manufacturer, so products that item_product leaves out still get their tax facts here.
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

// An unknown seller gets 0, the same as a seller with no discount rate stored.
double seller_max_discount(const std::string& seller_key) {
  db::Recordset rs =
      row_of("SELECT sell_max__disc_rate FROM Seller WHERE sell_pkey = $1", seller_key);
  return rs.EOF_() ? 0 : number_of(rs, "sell_max__disc_rate");
}

namespace {

// The facts of the customer row a statement read (none when it read no row).
CustomerFacts customer_facts_of(const db::Recordset& rs) {
  // `key` is not filled in here, because the query in customer_facts does not select cust_pkey;
  // reading it would ask for a column that is not there. customer_of_code sets it itself.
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

// Customer keys are the company code followed by the customer code padded to six places, so
// company "01" and code "42" look up "01000042". With `own_seller` given, customers of another
// seller are treated as not found, while those without a seller pass. An empty `own_seller` lifts
// the limit.
CustomerFacts customer_of_code(const std::string& company, const std::string& code,
                               const std::string& own_seller) {
  std::string padded = vb::Trim(code);
  // Codes of six characters or more are used whole, never cut. The test also keeps the subtraction
  // from wrapping around, since sizes are unsigned.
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

// Descriptions are shared by several tables in VOQ_StatusDescription, so the fixed 'cust' limits
// the search to customer statuses. An undescribed status gives an empty text.
std::string status_description(const std::string& status) {
  db::Recordset rs = row_of(
      "SELECT stde_desc FROM VOQ_StatusDescription WHERE stde_tabl = 'cust' AND stde_stat = $1",
      vb::Trim(status));
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// The leading true marks the movement as found; an unknown key returns the default facts.
MovementFacts movement_facts(const std::string& movement_key) {
  db::Recordset rs = row_of(
      "SELECT moty_vale, moty_movi_esto, moty_stock_negative FROM Moviment_Type"
      " WHERE moty_pkey = $1",
      movement_key);
  if (rs.EOF_()) return {};
  return {true, core::flag(rs, "moty_vale"), core::flag(rs, "moty_movi_esto"),
          core::flag(rs, "moty_stock_negative")};
}

// Available stock is the quantity in the warehouse, or in all warehouses when `warehouse` is
// empty, plus what this order's own items already hold locked. With 5 in stock and 3 locked by the
// order, 8 are available: a need of 7 passes and a need of 9 is reported. Without the second part
// an order being changed would compete with itself. An empty `order_key` adds no locks.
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
  // The query compares keys as citext, ignoring case, but std::map does not. Keys are therefore
  // put in lower case both here and in the lookup, or a need written in another case would be
  // skipped as if it were a service.
  std::map<std::string, std::pair<std::string, double>> stock;
  for (; !rs.EOF_(); rs.MoveNext())
    stock[vb::LCase(core::trimmed(rs, 0))] = {core::trimmed(rs, "label"),
                                              number_of(rs, "available")};
  std::vector<Shortage> out;
  // Shortages come out in the order of the needs. With 10 available, two rows of 6 for the same
  // product both pass, since neither row reduces the stock seen by the other.
  for (const StockNeed& n : needs) {
    const auto it = stock.find(vb::LCase(vb::Trim(n.product)));
    if (it == stock.end()) continue;  // a service, a direct-sale product or no product
    if (it->second.second < n.qty)
      out.push_back({n.product, it->second.first, n.qty, it->second.second});
  }
  return out;
}

// The payment type set on the condition itself takes precedence over the one on the day. NULLIF
// turns blank keys into null so that COALESCE moves on to the next one. The left join keeps days
// that have no payment type, with an empty name.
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

// Unlike closing_payment_types, this applies neither the pay-or-receive filter nor the consumer
// one. An empty customer key switches off the customer's own list inside the SQL, so the same
// parameter is bound either way. Only fixed text is spliced into the statement.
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

// If several site rows share a code, the one with the lowest key decides. An empty result means
// the branch is unknown or has no default warehouse, and stock_shortages would then count stock
// everywhere.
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

// Reads the name and phone stored on the order itself, which need not equal those of the customer
// record.
OrderContact order_contact(const std::string& order_key) {
  db::Recordset rs = row_of(
      "SELECT vivi_cust_desc, vivi_cust_phon FROM Sell_Order WHERE vivi_pkey = $1", order_key);
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, "vivi_cust_desc"), core::trimmed(rs, "vivi_cust_phon")};
}

// With the prefix "PV", the number "PV0000041" gives 41, while "PV41A" is ignored because letters
// follow the prefix. An empty prefix counts only numbers made wholly of digits. The limit of 18
// digits keeps the counter within a long long.
long long highest_counter(int mode, const std::string& company, const std::string& site,
                          const std::string& prefix) {
  // Only numbers made of the prefix and digits count; the counter is read as a number, so a
  // counter past seven digits still counts.
  const char* table = mode == 0 ? "Sell_Order_Budget" : "Sell_Order";
  const char* alias = mode == 0 ? "sebu" : "vivi";
  // Table and column prefix come from the two constants above and everything else is bound. The
  // doubled braces in the pattern are fmt's escape for single ones.
  const std::string sql = fmt::format(
      "SELECT MAX(voq_digit_number(substr(btrim({1}_docu_numb::text), $4::int + 1))) FROM {0}"
      " WHERE {1}_ente = $1 AND {1}_site = $2 AND left(btrim({1}_docu_numb::text), $4::int) ="
      " $3::text AND substr(btrim({1}_docu_numb::text), $4::int + 1) ~ '^[0-9]{{1,18}}$'",
      table, alias);
  db::Recordset rs = conn().open(sql, {db::Value(company), db::Value(site), db::Value(prefix),
                                       db::Value(static_cast<long>(vb::Len(prefix)))});
  // MAX over no matching rows is null, which becomes 0, so the first document of a branch and
  // prefix is numbered 1.
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() || v.is_empty() ? 0 : static_cast<long long>(std::llround(v.to_double()));
}

// Checks a complete number, prefix included, against budgets for mode 0 and orders for any other.
bool number_stored(int mode, const std::string& site, const std::string& number) {
  return mode == 0 ? budgets::number_used(site, number) : order_number_used(conn(), site, number);
}

// Chooses the kind of document as number_stored does, so the lock covers the numbers that function
// checks. Take it before the check: a number tested first could be stored by someone else before
// the lock is held.
void lock_numbers(int mode, const std::string& site) {
  if (mode == 0)
    budgets::lock_numbering(site);
  else
    lock_order_numbering(conn(), site);
}

}  // namespace sales::counter_sale
