/*
 * Holds the SQL behind the purchase-order form: lists for its combos, lookups of products,
 * suppliers and past prices, and the few writes that go with an order. The functions keep no state
 * and work on the connection they are given. Reads turn rows into plain structs through the small
 * helpers at the top, and a missing row comes back as nullopt, empty text, zero or an empty
 * container. Lists of keys travel as one array parameter, and result maps are keyed in upper case.
 * Writes that open a TransactionScope commit it themselves on success.
 */
#include "purchasing/buy_orders/buy_order_entry_store.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_deletion.h"

namespace purchasing::buy_orders::entry {

using core::text_of;
using core::trimmed;

namespace {

// Lets a whole key list be bound as one parameter. The queries cast it to citext[], so keys match
// without regard to case.
db::Value text_array(const std::vector<std::string>& keys) {
  return db::Value(core::text_array(keys));
}

// NULL and empty both become 0, so a caller cannot tell a missing number from a stored zero.
double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// Same rule as number(), but by column position: reordering a SELECT that is read this way
// silently shifts the values.
double number_at(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// Expects the key in column 0 and the shown text in column 1. The recordset is taken by value
// because the loop moves it to its end.
std::vector<KeyedText> keyed(db::Recordset rs) {
  std::vector<KeyedText> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({trimmed(rs, 0), trimmed(rs, 1)});
  return out;
}

std::vector<std::string> texts(db::Recordset rs) {
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(trimmed(rs, 0));
  return out;
}

// Runs a query with the key as its single parameter and takes the first column of the first row.
// Where several rows can match, the SQL must order them itself. No row gives empty text, the same
// as a blank value.
std::string single_text(db::Connection& conn, std::string_view sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : trimmed(rs, 0);
}

// Reads by column name, so it serves kProductColumns as well as the longer SELECT in
// products_by_codes. Both must supply the same eight columns; a new field here has to be added to
// both.
Product product_of(const db::Recordset& rs) {
  Product p;
  p.key = trimmed(rs, "prod_pkey");
  p.code = trimmed(rs, "prod_bar__code");
  p.desc = trimmed(rs, "prod_desc");
  p.alia = trimmed(rs, "prod_alia");
  p.unit = text_of(rs, "prod_unit");
  p.ncm = trimmed(rs, "prod_fisc_clas");
  p.type = trimmed(rs, "prod_type");
  p.weight = number(rs, "prod_peso_liquido");
  return p;
}

// Stops after the table name: users append their own condition, which must begin with a space.
constexpr const char* kProductColumns =
    "SELECT prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit, prod_fisc_clas,"
    " prod_type, prod_peso_liquido FROM Product";

}  // namespace

// Limited to movement types flagged for purchase orders. The shown text joins code and
// description, so code 12 with description X reads "12 - X".
std::vector<KeyedText> movement_types(db::Connection& conn) {
  std::vector<KeyedText> out;
  db::Recordset rs = conn.open(
      "SELECT moty_pkey, moty_code, moty_desc FROM Moviment_Type WHERE moty_pedido_compra = 1"
      " ORDER BY moty_code, moty_pkey");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, 0), text_of(rs, 1) + " - " + trimmed(rs, 2)});
  return out;
}

// NULL is turned into blank before DISTINCT, so orders without a suffix add a single blank entry
// instead of two.
std::vector<std::string> suffixes(db::Connection& conn) {
  return texts(
      conn.open("SELECT DISTINCT COALESCE(buyo_sufixo, '') AS s FROM Buy_Order ORDER BY s"));
}

std::vector<KeyedText> warehouses(db::Connection& conn) {
  return keyed(
      conn.open("SELECT almx_pkey, almx_desc FROM Almoxarifados ORDER BY almx_desc, almx_pkey"));
}

// The code serves both as the key and as the first part of the shown text.
std::vector<KeyedText> portfolio_positions(db::Connection& conn) {
  std::vector<KeyedText> out;
  db::Recordset rs =
      conn.open("SELECT acpo_code, acpo_desc FROM Account_Position ORDER BY acpo_code");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, 0), text_of(rs, 0) + " - " + trimmed(rs, 1)});
  return out;
}

// Leaves out NULL and blank channels, unlike suffixes(), which keeps a blank entry.
std::vector<std::string> customs_channels(db::Connection& conn) {
  return texts(
      conn.open("SELECT DISTINCT buyo_impo_canal FROM Buy_Order WHERE COALESCE(buyo_impo_canal,"
                " '') <> '' ORDER BY buyo_impo_canal"));
}

std::vector<KeyedText> order_types(db::Connection& conn) {
  return keyed(conn.open(
      "SELECT buypo_id, buypo_desc FROM Buy_Order_Position ORDER BY buypo_desc, buypo_id"));
}

std::vector<KeyedText> currencies(db::Connection& conn) {
  std::vector<KeyedText> out;
  db::Recordset rs = conn.open(
      "SELECT mone_pkey, mone_desc, mone_symb FROM MONETARY ORDER BY mone_desc, mone_pkey");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, 0), trimmed(rs, 1) + " - " + trimmed(rs, 2)});
  return out;
}

// A row whose country is NULL is left out as well, because a NULL comparison is not true in SQL.
std::vector<std::string> foreign_states(db::Connection& conn) {
  return texts(conn.open(
      "SELECT stap_alia FROM State_Province WHERE stap_coun_fkey <> '01001' ORDER BY stap_alia"));
}

// The sort puts the site with the requested code first and LIMIT 1 takes it. An unknown code
// therefore does not fail: it falls back to the first site in code order. nullopt means the Site
// table is empty.
std::optional<SiteAddress> branch_address(db::Connection& conn, const std::string& site_code) {
  db::Recordset rs = conn.open(
      "SELECT site_addr, site_city, site_comp, site_coun, site_neib, site_numb, site_stat,"
      " site_zip FROM Site ORDER BY (site_code = $1) DESC, site_code LIMIT 1",
      {db::Value(site_code)});
  if (rs.EOF_()) return std::nullopt;
  return SiteAddress{trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2), trimmed(rs, 3),
                     trimmed(rs, 4), trimmed(rs, 5), text_of(rs, 6), trimmed(rs, 7)};
}

// Has no fallback, unlike branch_address: an unknown site code gives empty text. The upper-casing
// lets callers compare the country without caring how it was typed.
std::string branch_country(db::Connection& conn, const std::string& site_code) {
  return vb::UCase(single_text(conn,
                               "SELECT site_coun FROM Site WHERE site_code = $1"
                               " ORDER BY site_pkey LIMIT 1",
                               site_code));
}

// Goes from the user to the linked employee. A user with no employee drops out of the inner join
// and gives empty text.
std::string buyer_code_of_user(db::Connection& conn, const std::string& user_key) {
  return single_text(conn,
                     "SELECT e.empl_code FROM VOQ_User u JOIN Employee e ON e.empl_pkey ="
                     " u.cuse_empl_fkey WHERE u.cuse_pkey = $1",
                     user_key);
}

// The struct is filled by position, so the SELECT list and the member order of Supplier must
// change together.
std::optional<Supplier> supplier(db::Connection& conn, const std::string& dist_pkey) {
  db::Recordset rs = conn.open(
      "SELECT dist_pkey, dist_code, dist_desc, dist_memo, dist_status FROM Distributor"
      " WHERE dist_pkey = $1",
      {db::Value(dist_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return Supplier{trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2), trimmed(rs, 3), trimmed(rs, 4)};
}

// Contact rows carry the name of the table that owns them, so the filter needs both that name and
// the key; the key alone could match another table's contact. Names are cut to 40 characters after
// trimming.
std::vector<std::string> supplier_contacts(db::Connection& conn, const std::string& dist_pkey) {
  std::vector<std::string> out;
  db::Recordset rs = conn.open(
      "SELECT cont_desc FROM Contact WHERE cont_tabl = 'Distributor' AND cont_fkey = $1"
      " ORDER BY cont_pkey",
      {db::Value(dist_pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(vb::Left(trimmed(rs, 0), 40));
  return out;
}

// Rates, discount and lead time that are not set come back as 0, while an unknown supplier gives
// nullopt. That difference tells the caller whether there was a supplier to take defaults from.
std::optional<SupplierDefaults> supplier_defaults(db::Connection& conn,
                                                  const std::string& dist_pkey) {
  db::Recordset rs = conn.open(
      "SELECT dist_icms_padrao, dist_ipi_padrao, dist_tall_fkey, dist_lead_time,"
      " dist_desconto_padrao, dist_memo_pedido, dist_carr_fkey, dist_tran_desc"
      " FROM Distributor WHERE dist_pkey = $1",
      {db::Value(dist_pkey)});
  if (rs.EOF_()) return std::nullopt;
  SupplierDefaults d;
  d.icms = number(rs, "dist_icms_padrao");
  d.ipi = number(rs, "dist_ipi_padrao");
  d.discount = number(rs, "dist_desconto_padrao");
  d.lead_time = number(rs, "dist_lead_time");
  d.terms_key = trimmed(rs, "dist_tall_fkey");
  d.carrier_key = trimmed(rs, "dist_carr_fkey");
  d.order_memo = trimmed(rs, "dist_memo_pedido");
  d.freight_text = trimmed(rs, "dist_tran_desc");
  return d;
}

std::string carrier_desc(db::Connection& conn, const std::string& key) {
  return single_text(conn, "SELECT carr_desc FROM Carrier WHERE carr_pkey = $1", key);
}

std::string employee_desc(db::Connection& conn, const std::string& key) {
  return single_text(conn, "SELECT empl_desc FROM Employee WHERE empl_pkey = $1", key);
}

std::string terms_desc(db::Connection& conn, const std::string& key) {
  return single_text(conn, "SELECT tall_desc FROM Installmenting WHERE tall_pkey = $1", key);
}

// The third column is computed as a boolean in SQL: a NULL flag counts as 0 and so as active, and
// a non-zero value as inactive.
std::optional<CashFlow> cash_flow(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT cafl_code, cafl_desc, COALESCE(cafl_inativo::int, 0) <> 0 FROM Cash_Flow"
      " WHERE cafl_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CashFlow{trimmed(rs, 0), trimmed(rs, 1), rs.Fields(2).Value().to_bool()};
}

// The code is trimmed before the comparison. If several products share it, the lowest prod_pkey
// wins, so repeated lookups give the same product.
std::optional<Product> product_by_code(db::Connection& conn, const std::string& code) {
  db::Recordset rs = conn.open(
      std::string(kProductColumns) + " WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(vb::Trim(code))});
  if (rs.EOF_()) return std::nullopt;
  return product_of(rs);
}

std::optional<Product> product_by_key(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open(std::string(kProductColumns) + " WHERE prod_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return product_of(rs);
}

// Loads many products in one query. The map is keyed by the upper-cased key, so lookups must
// upper-case theirs too; keys without a product are simply absent. An empty list returns without
// touching the database.
std::map<std::string, Product> products_by_keys(db::Connection& conn,
                                                const std::vector<std::string>& keys) {
  std::map<std::string, Product> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn.open(
      std::string(kProductColumns) + " WHERE prod_pkey = ANY ($1::citext[])", {text_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    Product p = product_of(rs);
    // The upper-cased copy of the key is made before emplace moves the product, so using p twice
    // in this call is sound.
    out.emplace(vb::UCase(p.key), std::move(p));
  }
  return out;
}

// Finds products by bar code or, with `manufacturer` set, by manufacturer code. The map key is the
// code that matched, in upper case, so in the second case it can differ from the product's own
// code. Codes that match nothing are absent.
std::map<std::string, Product> products_by_codes(db::Connection& conn,
                                                 const std::vector<std::string>& codes,
                                                 bool manufacturer) {
  std::map<std::string, Product> out;
  if (codes.empty()) return out;
  // A column name cannot be bound as a parameter, so it is joined into the SQL; it comes from
  // these two literals, not from the caller.
  const std::string column = manufacturer ? "prod_codigo_fabricante" : "prod_bar__code";
  // DISTINCT ON keeps one row for each code regardless of case. PostgreSQL requires the ORDER BY
  // to start with the same expression, and the prod_pkey after it makes the lowest key the one
  // kept.
  db::Recordset rs = conn.open(
      "SELECT DISTINCT ON (upper(" + column + "::text)) " + column +
          "::text AS wanted, prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit,"
          " prod_fisc_clas, prod_type, prod_peso_liquido FROM Product WHERE " +
          column + " = ANY ($1::citext[]) ORDER BY upper(" + column + "::text), prod_pkey",
      {text_array(codes)});
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace(vb::UCase(text_of(rs, "wanted")), product_of(rs));
  return out;
}

// The query yields true when the unit allows whole numbers only, and the result is negated. A flag
// of 1 thus gives false, while 0, NULL, a product without a unit and an unknown code give true.
bool accepts_fraction(db::Connection& conn, const std::string& code) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(u.unme_only_int, 0) <> 0 FROM Product p LEFT JOIN Unit_Measure u ON"
      " u.unme_pkey = p.prod_unit WHERE p.prod_bar__code = $1 ORDER BY p.prod_pkey LIMIT 1",
      {db::Value(vb::Trim(code))});
  return rs.EOF_() || !rs.Fields(0).Value().to_bool();
}

// If the supplier has several references for the product, the first in sort order is returned.
std::string supplier_reference(db::Connection& conn, const std::string& prod_key,
                               const std::string& dist_key) {
  db::Recordset rs = conn.open(
      "SELECT disp_refe FROM Distributor_Product WHERE disp_prod_fkey = $1 AND"
      " disp_dist_fkey = $2 ORDER BY disp_refe LIMIT 1",
      {db::Value(prod_key), db::Value(dist_key)});
  return rs.EOF_() ? std::string() : trimmed(rs, 0);
}

// Both codes pass through the same database function before they are compared, so differences that
// it strips out do not prevent a match. One matching class with the alert flag set is enough; a
// NULL flag does not count.
bool ncm_alert(db::Connection& conn, const std::string& ncm) {
  return !conn.open(
                  "SELECT 1 FROM Classificacao_Fiscal WHERE dbo.Fc_VOQ_GetNumbers(clfi_clas) ="
                  " dbo.Fc_VOQ_GetNumbers($1) AND clfi_alerta_icmsst_compra LIMIT 1",
                  {db::Value(ncm)})
              .EOF_();
}

// The carrier's percentage wins over the supplier's when it is above zero. With carrier 0 and
// supplier 3.5 the result is 3.5; with carrier 2 it is 2 whatever the supplier has. Negative
// values are treated as not set.
double freight_percent(db::Connection& conn, const std::string& carrier_key,
                       const std::string& dist_key) {
  // Two scalar subqueries without a FROM produce exactly one row, with 0 for an unknown key, so no
  // end-of-data check is needed.
  db::Recordset rs = conn.open(
      "SELECT COALESCE((SELECT carr_buyo_frete_perc FROM Carrier WHERE carr_pkey = $1), 0),"
      " COALESCE((SELECT dist_buyo_frete_perc FROM Distributor WHERE dist_pkey = $2), 0)",
      {db::Value(carrier_key), db::Value(dist_key)});
  const double carrier = rs.Fields(0).Value().to_double();
  if (carrier > 0) return carrier;
  const double supplier = rs.Fields(1).Value().to_double();
  return supplier > 0 ? supplier : 0.0;
}

// Uses the rate row whose origin and destination are the same state. Rows without an NCM sort
// first, so the general rate is preferred to one for a particular NCM; among equals the lowest
// rate is taken.
double internal_rate(db::Connection& conn, const std::string& state) {
  db::Recordset rs = conn.open(
      "SELECT alqit_aliquota FROM Aliquota_Interestadual WHERE alqit_uf_origem = $1 AND"
      " alqit_uf_destino = $1 ORDER BY COALESCE(alqit_ncm, '') , alqit_aliquota LIMIT 1",
      {db::Value(state)});
  return rs.EOF_() ? 0.0 : number(rs, "alqit_aliquota");
}

// The left join keeps an item even if its order is gone, so a key absent from the map means that
// the item itself was not found. Keys are upper-cased as in products_by_keys.
std::map<std::string, SellItem> sell_items(db::Connection& conn,
                                           const std::vector<std::string>& keys) {
  std::map<std::string, SellItem> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn.open(
      "SELECT i.seli_pkey, o.vivi_docu_numb, COALESCE(i.seli_criticidade, 0) AS c FROM"
      " Sell_Order_Iten i LEFT JOIN Sell_Order o ON o.vivi_pkey = i.seli_vivi_fkey"
      " WHERE i.seli_pkey = ANY ($1::citext[])",
      {text_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext())
    out[vb::UCase(trimmed(rs, 0))] = SellItem{trimmed(rs, 1), number(rs, "c")};
  return out;
}

// An empty `product` lists every line of the order that has a product; otherwise just the lines of
// that product are listed. Lines come in their order on the sales order, with the key breaking
// ties.
std::vector<SellOrderLine> sell_order_lines(db::Connection& conn, const std::string& number,
                                            const std::string& product) {
  std::vector<SellOrderLine> out;
  db::Recordset rs = conn.open(
      "SELECT i.seli_pkey, i.seli_orde::text, p.prod_bar__code, i.seli_prod_desc,"
      " i.seli_qty_total FROM Sell_Order_Iten i JOIN Sell_Order o ON o.vivi_pkey ="
      " i.seli_vivi_fkey JOIN Product p ON p.prod_pkey = i.seli_prod_fkey WHERE"
      " o.vivi_docu_numb = $1 AND ($2 = '' OR i.seli_prod_fkey = $2) ORDER BY i.seli_orde,"
      " i.seli_pkey",
      {db::Value(number), db::Value(product)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2), trimmed(rs, 3), number_at(rs, 4)});
  return out;
}

// Prepares buying for a whole sales order: its branch and number, whether a purchase item is
// already linked to one of its items, and its items grouped by supplier. nullopt means that the
// order does not exist; an order without items has no groups.
std::optional<SellOrderPurchase> sell_order_purchase(db::Connection& conn,
                                                     const std::string& vivi_pkey) {
  db::Recordset head = conn.open(
      "SELECT o.vivi_site, o.vivi_docu_numb, EXISTS (SELECT 1 FROM Buy_Order_Iten b JOIN "
      "Sell_Order_Iten i ON"
      " i.seli_pkey = b.buoi_seli_fkey WHERE i.seli_vivi_fkey = o.vivi_pkey) FROM Sell_Order o"
      " WHERE o.vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  if (head.EOF_()) return std::nullopt;
  SellOrderPurchase out;
  out.site = trimmed(head, 0);
  out.number = trimmed(head, 1);
  out.linked = head.Fields(2).Value().to_bool();
  // The lateral subquery picks one supplier per item, from the newest preferred quotation of its
  // product. NULLS LAST keeps an undated quotation from beating a dated one. Items without such a
  // quotation stay in the result with a blank supplier.
  db::Recordset rs = conn.open(
      "SELECT COALESCE(q.proq_dist_fkey::text, '') AS dist, i.seli_pkey FROM Sell_Order_Iten i"
      " LEFT JOIN LATERAL (SELECT proq_dist_fkey FROM Product_Quotation WHERE proq_prod_fkey ="
      " i.seli_prod_fkey AND proq_preferencial ORDER BY proq_data_cotacao DESC NULLS LAST,"
      " proq_pkey LIMIT 1) q ON true WHERE i.seli_vivi_fkey = $1 ORDER BY dist, i.seli_orde,"
      " i.seli_pkey",
      {db::Value(vivi_pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string dist = trimmed(rs, 0);
    // Comparing with the last group is enough because the rows are sorted by supplier. Rows (A,1),
    // (A,2), (B,3) give group A with 1 and 2 and group B with 3; without that sort a supplier
    // could appear in several groups.
    if (out.groups.empty() || out.groups.back().dist_key != dist) out.groups.push_back({dist, {}});
    out.groups.back().items.push_back(trimmed(rs, 1));
  }
  return out;
}

// WITH ORDINALITY numbers the keys as passed and the sort uses that number, so the items return in
// the caller's order. A key given twice gives two items. A key whose item, product or order is
// missing is dropped without notice, so the result can be shorter than the input.
std::vector<SellItemToBuy> sell_items_to_buy(db::Connection& conn,
                                             const std::vector<std::string>& keys) {
  std::vector<SellItemToBuy> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn.open(
      "SELECT i.seli_pkey, i.seli_prod_fkey, o.vivi_docu_numb, i.seli_qty, p.prod_buy__pric,"
      " p.prod_defa_tax1, p.prod_defa_tax2, p.prod_peso_liquido, i.seli_deli_date FROM"
      " unnest($1::citext[]) WITH ORDINALITY AS k(key, n) JOIN Sell_Order_Iten i ON i.seli_pkey ="
      " k.key JOIN Product p ON p.prod_pkey = i.seli_prod_fkey JOIN Sell_Order o ON o.vivi_pkey ="
      " i.seli_vivi_fkey ORDER BY k.n",
      {text_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    SellItemToBuy item{trimmed(rs, 0),   trimmed(rs, 1),   trimmed(rs, 2),
                       number_at(rs, 3), number_at(rs, 4), number_at(rs, 5),
                       number_at(rs, 6), number_at(rs, 7), std::nullopt};
    const db::Value d = rs.Fields(8).Value();
    // The delivery date stays nullopt when it is NULL, so no default date can pass for a real one.
    if (!d.is_null()) item.delivery = d.to_date();
    out.push_back(std::move(item));
  }
  return out;
}

// Keeps the caller's key order in the same way as sell_items_to_buy. The values are read by
// position, so the SELECT list must follow the member order of QuotationToBuy.
std::vector<QuotationToBuy> quotations_to_buy(db::Connection& conn,
                                              const std::vector<std::string>& keys) {
  std::vector<QuotationToBuy> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn.open(
      "SELECT q.proq_pkey, q.proq_id::text, q.proq_prod_fkey, q.proq_dist_fkey, q.proq_qty,"
      " q.proq_unit_pric, q.proq_ipi, q.proq_icms, q.proq_entrega, p.prod_peso_liquido FROM"
      " unnest($1::citext[]) WITH ORDINALITY AS k(key, n) JOIN Product_Quotation q ON q.proq_pkey"
      " = k.key JOIN Product p ON p.prod_pkey = q.proq_prod_fkey ORDER BY k.n",
      {text_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2), trimmed(rs, 3), number_at(rs, 4),
                   number_at(rs, 5), number_at(rs, 6), number_at(rs, 7), number_at(rs, 8),
                   number_at(rs, 9)});
  return out;
}

// Supplies price, taxes and weight for a product bought directly, without a sales item or
// quotation behind it. Unset numbers become 0.
std::optional<ProductToBuy> product_to_buy(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_buy__pric, prod_defa_tax1, prod_defa_tax2, prod_peso_liquido FROM"
      " Product WHERE prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return ProductToBuy{trimmed(rs, 0), number_at(rs, 1), number_at(rs, 2), number_at(rs, 3),
                      number_at(rs, 4)};
}

// Collects what a purchase order takes over from its sales order. The supplier key affects the
// billing branch alone. An unknown order returns the struct with its defaults, so the caller
// cannot tell it from an order with blank fields.
SellOrderFacts sell_order_facts(db::Connection& conn, const std::string& vivi_pkey,
                                const std::string& dist_key) {
  SellOrderFacts f;
  // The reference is built in SQL, with NULL parts turned to blank because one NULL would make the
  // whole text NULL; an alias S with customer 105, X reads "S | CLIENTE 105 - X". The
  // billing-branch subquery may match at most one row per order and supplier, as a second row
  // raises an SQL error.
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(s.sell_alia::text, '')) || ' | CLIENTE ' || "
      "COALESCE(c.cust_code::text,"
      " '') || ' - ' || COALESCE(c.cust_desc::text, ''), o.vivi_moty_fkey, o.vivi_memo,"
      " (SELECT quenda_sopcf_filial_faturamento FROM QUENDA_Sell_Order_PC_Filial_Faturamento WHERE"
      " quenda_sopcf_vivi_pkey = o.vivi_pkey AND quenda_sopcf_dist_fkey = $2),"
      " (SELECT round(COALESCE(sum(seli_joke_numeric_01), 0)) FROM Sell_Order_Iten WHERE"
      " seli_vivi_fkey = o.vivi_pkey) FROM Sell_Order o LEFT JOIN Seller s ON s.sell_pkey ="
      " o.vivi_sell_fkey LEFT JOIN Customer c ON c.cust_pkey = o.vivi_cust_fkey WHERE"
      " o.vivi_pkey = $1",
      {db::Value(vivi_pkey), db::Value(dist_key)});
  if (rs.EOF_()) return f;
  f.reference = trimmed(rs, 0);
  f.movement = trimmed(rs, 1);
  f.memo = trimmed(rs, 2);
  f.billing_branch = trimmed(rs, 3);
  // The sum over the items is rounded before this test, so a total of 0.4 becomes 0 and does not
  // count, while 0.6 becomes 1 and does.
  f.special = number_at(rs, 4) > 0;
  return f;
}

// Applies the same database function that customer_credits applies to customer documents, so this
// result can be passed there to find the supplier's credits as a customer.
std::string supplier_document_digits(db::Connection& conn, const std::string& dist_key) {
  return single_text(conn,
                     "SELECT dbo.Fc_VOQ_GetNumbers(btrim(COALESCE(dist_docu_01::text, ''))) FROM"
                     " Distributor WHERE dist_pkey = $1",
                     dist_key);
}

// Finds open amounts by the customer's document digits rather than by key, so customers sharing a
// document are taken together. Amounts of zero or less are skipped, and the filter admits two
// fixed cash-flow keys.
std::vector<Credit> customer_credits(db::Connection& conn, const std::string& digits) {
  std::vector<Credit> out;
  db::Recordset rs = conn.open(
      "SELECT t.tore_docu_numb, t.tore_valu_liqu FROM Account_ToReceive t JOIN Customer c ON"
      " c.cust_pkey = t.tore_cust_fkey WHERE t.tore_cafl_fkey IN ('010010117', '010010088') AND"
      " dbo.Fc_VOQ_GetNumbers(c.cust_docu_01::text) = $1 AND t.tore_valu_liqu > 0 ORDER BY"
      " t.tore_docu_numb, t.tore_pkey",
      {db::Value(digits)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const double value = Marn_Generic::SqlNumberValue(rs.Fields(1).Value(), 2);
    out.push_back({trimmed(rs, 0), vb::Currency::from_double(value)});
  }
  return out;
}

// Reads the same column as SupplierDefaults::order_memo, for callers that need the memo alone.
std::string supplier_order_memo(db::Connection& conn, const std::string& dist_key) {
  return single_text(conn, "SELECT dist_memo_pedido FROM Distributor WHERE dist_pkey = $1",
                     dist_key);
}

// Takes the highest value if the product has several extension rows. The COALESCE matters for the
// sort: PostgreSQL puts NULL first in descending order, so a NULL row would otherwise hide a real
// discount.
double product_extension_discount(db::Connection& conn, const std::string& prod_key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(prext_numeric_02, 0) FROM Product_Extensao WHERE prext_prod_fkey = $1"
      " ORDER BY 1 DESC LIMIT 1",
      {db::Value(prod_key)});
  return rs.EOF_() ? 0.0 : number_at(rs, 0);
}

// A single statement with no transaction scope of its own. It does not check whether the number is
// already in use, and an unknown order key changes nothing without an error.
void renumber_order(db::Connection& conn, const std::string& order_key, const std::string& number) {
  conn.execute("UPDATE Buy_Order SET buyo_docu_numb = $2 WHERE buyo_pkey = $1",
               {db::Value(order_key), db::Value(number)});
}

// 0 stands both for a supplier without a discount and for an unknown supplier.
double supplier_discount(db::Connection& conn, const std::string& dist_key) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(dist_desconto_padrao, 0) FROM Distributor WHERE dist_pkey = $1",
                {db::Value(dist_key)});
  return rs.EOF_() ? 0.0 : number_at(rs, 0);
}

// Goes from the item to its order; an item key that no longer exists gives empty text.
std::string order_number_of_item(db::Connection& conn, const std::string& item_key) {
  return single_text(conn,
                     "SELECT o.buyo_docu_numb FROM Buy_Order_Iten i JOIN Buy_Order o ON"
                     " o.buyo_pkey = i.buoi_buyo_fkey WHERE i.buoi_pkey = $1",
                     item_key);
}

std::string sell_order_number(db::Connection& conn, const std::string& seli_key) {
  return single_text(conn,
                     "SELECT o.vivi_docu_numb FROM Sell_Order o JOIN Sell_Order_Iten i ON"
                     " i.seli_vivi_fkey = o.vivi_pkey WHERE i.seli_pkey = $1",
                     seli_key);
}

// Finds the newest price of a product within a calendar year. The range is half-open: for 2023 it
// runs from 1 January 2023 up to but not including 1 January 2024, so an order late on 31 December
// still counts. A blank suffix matches orders without a suffix, not orders with any suffix.
std::optional<PastPrice> price_in_year(db::Connection& conn, const std::string& prod_key, int year,
                                       const std::string& suffix) {
  db::Recordset rs = conn.open(
      "SELECT i.buoi_pkey, i.buoi_unit_pric FROM Buy_Order_Iten i JOIN Buy_Order o ON"
      " o.buyo_pkey = i.buoi_buyo_fkey WHERE i.buoi_prod_fkey = $1 AND o.buyo_regi_date >="
      " make_date($2, 1, 1) AND o.buyo_regi_date < make_date($2 + 1, 1, 1) AND"
      " btrim(COALESCE(o.buyo_sufixo::text, '')) = $3 ORDER BY o.buyo_regi_date DESC,"
      " i.buoi_pkey LIMIT 1",
      {db::Value(prod_key), db::Value(year), db::Value(vb::Trim(suffix))});
  if (rs.EOF_()) return std::nullopt;
  return PastPrice{trimmed(rs, 0), number(rs, "buoi_unit_pric")};
}

// An unknown item gives 0, which looks the same as an item priced at zero.
double item_price(db::Connection& conn, const std::string& item_key) {
  db::Recordset rs = conn.open("SELECT buoi_unit_pric FROM Buy_Order_Iten WHERE buoi_pkey = $1",
                               {db::Value(item_key)});
  return rs.EOF_() ? 0.0 : number(rs, "buoi_unit_pric");
}

// Finds the latest purchase of a product from the chosen source: 0 and 1 read inbound fiscal
// documents, 2 quotations, 3 and 4 purchase orders. Sources 1, 2 and 4 are limited to the given
// supplier, 0 and 3 are not. The three queries share column aliases, so the code after them can
// read each result the same way. Any other source returns nullopt without a query.
std::optional<PastPurchase> past_purchase(db::Connection& conn, int source,
                                          const std::string& prod_key,
                                          const std::string& dist_key) {
  const db::Value prod(prod_key), dist(dist_key);
  db::Recordset rs;
  PastPurchase p;
  if (source == 0 || source == 1) {
    // $3 switches the supplier filter. For source 0 it is 0, which makes the OR true for any
    // supplier; for source 1 it is 1, so the supplier must match. The orders query below works the
    // same way for 3 and 4.
    rs = conn.open(
        "SELECT i.fiit_unit_pric AS price, d.fiin_code AS doc, d.fiin_date AS dt,"
        " i.fiit_tax1_rate AS icms, i.fiit_tax2_rate AS ipi, s.dist_desc AS supplier,"
        " i.fiit_perc_iva AS iva, i.fiit_tax1_redu AS redu FROM Fiscal_Document_In_Item i"
        " JOIN Fiscal_Document_In d ON d.fiin_pkey = i.fiit_fiin_fkey JOIN Moviment_Type m ON"
        " m.moty_pkey = d.fiin_moty_fkey LEFT JOIN Distributor s ON s.dist_pkey = d.fiin_dist_fkey"
        " WHERE m.moty_compra = 1 AND i.fiit_prod_fkey = $1 AND ($3 = 0 OR d.fiin_dist_fkey = $2)"
        " ORDER BY d.fiin_date DESC NULLS LAST, d.fiin_pkey DESC LIMIT 1",
        {prod, dist, db::Value(source == 1 ? 1 : 0)});
    // Records that this query returns the iva and redu columns. The quotation query leaves the
    // flag unset, as it returns cost and lead in their place.
    p.has_iva = true;
  } else if (source == 2) {
    rs = conn.open(
        "SELECT q.proq_id::text AS doc, q.proq_data_cotacao AS dt, q.proq_unit_pric AS price,"
        " q.proq_cust_sem_imposto AS cost, q.proq_ipi AS ipi, q.proq_icms AS icms,"
        " q.proq_entrega AS lead, s.dist_desc AS supplier FROM Product_Quotation q LEFT JOIN"
        " Distributor s ON s.dist_pkey = q.proq_dist_fkey WHERE q.proq_prod_fkey = $1 AND"
        " q.proq_dist_fkey = $2 ORDER BY q.proq_data_cotacao DESC NULLS LAST, q.proq_pkey"
        " LIMIT 1",
        {prod, dist});
  } else if (source == 3 || source == 4) {
    rs = conn.open(
        "SELECT o.buyo_docu_numb AS doc, o.buyo_regi_date AS dt, i.buoi_unit_pric AS price,"
        " i.buoi_tax1_rate AS icms, i.buoi_tax2_valu AS ipi, s.dist_desc AS supplier,"
        " i.buoi_perc_iva AS iva, i.buoi_tax1_redu AS redu FROM Buy_Order_Iten i JOIN Buy_Order o"
        " ON o.buyo_pkey = i.buoi_buyo_fkey LEFT JOIN Distributor s ON s.dist_pkey ="
        " o.buyo_dist_fkey WHERE i.buoi_prod_fkey = $1 AND ($3 = 0 OR o.buyo_dist_fkey = $2)"
        " ORDER BY o.buyo_regi_date DESC NULLS LAST, i.buoi_pkey DESC LIMIT 1",
        {prod, dist, db::Value(source == 4 ? 1 : 0)});
    p.has_iva = true;
  } else {
    return std::nullopt;
  }
  if (rs.EOF_()) return std::nullopt;
  const db::Value date = rs.Fields("dt").Value();
  // A missing date becomes the default DateTime, since NULLS LAST still lets an undated row
  // through when there is no dated one.
  p.date = date.is_null() ? vb::DateTime() : date.to_date();
  p.document = trimmed(rs, "doc");
  p.supplier = trimmed(rs, "supplier");
  p.price = number(rs, "price");
  p.icms = number(rs, "icms");
  p.ipi = number(rs, "ipi");
  // The flag decides which columns are read; it must agree with the SELECT that ran, because
  // neither pair exists in the other's result.
  if (p.has_iva) {
    p.iva = number(rs, "iva");
    p.reduction = number(rs, "redu");
  } else {
    p.cost_without_tax = number(rs, "cost");
    p.lead_days = number(rs, "lead");
  }
  return p;
}

// An unknown product returns the struct with its defaults instead of an error.
ProductPrices product_prices(db::Connection& conn, const std::string& prod_key) {
  db::Recordset rs = conn.open(
      "SELECT prod_buy__pric, prod_list_pric, prod_cust_exte FROM Product WHERE prod_pkey = $1",
      {db::Value(prod_key)});
  if (rs.EOF_()) return {};
  return {number(rs, "prod_buy__pric"), number(rs, "prod_list_pric"), number(rs, "prod_cust_exte")};
}

// The id is compared as text, so input that is not a number finds nothing instead of failing on a
// conversion.
bool quotation_exists(db::Connection& conn, const std::string& id) {
  return !conn.open("SELECT 1 FROM Product_Quotation WHERE proq_id::text = $1 LIMIT 1",
                    {db::Value(vb::Trim(id))})
              .EOF_();
}

// A quotation counts as served once some purchase-order item carries its id. It does not check
// that the quotation exists; quotation_exists answers that.
bool quotation_served(db::Connection& conn, const std::string& id) {
  return !conn.open("SELECT 1 FROM Buy_Order_Iten WHERE buoi_proq_id_atendido::text = $1 LIMIT 1",
                    {db::Value(vb::Trim(id))})
              .EOF_();
}

bool quotation_request_exists(db::Connection& conn, const std::string& number) {
  return !conn.open("SELECT 1 FROM Quotation_Distributor WHERE qudi_docu_numb = $1 LIMIT 1",
                    {db::Value(vb::Trim(number))})
              .EOF_();
}

// Lists the approval steps of an order from oldest to newest, with the id settling equal dates.
// The inner join leaves out a step whose user no longer exists.
std::vector<Approval> approvals(db::Connection& conn, const std::string& order_key) {
  std::vector<Approval> out;
  db::Recordset rs = conn.open(
      "SELECT a.pcapr_regi_date, a.pcapr_status_aprovacao, u.cuse_desc, a.pcapr_observacoes"
      " FROM QIX_Pedidos_Compra_Aprovacoes a JOIN VOQ_User u ON u.cuse_pkey = a.pcapr_cuse_fkey"
      " WHERE a.pcapr_buyo_fkey = $1 ORDER BY a.pcapr_regi_date, a.pcapr_id",
      {db::Value(order_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value date = rs.Fields(0).Value();
    const db::Value status = rs.Fields(1).Value();
    // A NULL status becomes -1, which keeps it apart from a stored 0.
    out.push_back({date.is_null() ? vb::DateTime() : date.to_date(),
                   status.is_null() ? -1 : static_cast<int>(status.to_long()), text_of(rs, 2),
                   text_of(rs, 3)});
  }
  return out;
}

// The left join keeps a share whose account is gone. Its key is still filled, as it comes from the
// share row, so the percentages shown do not lose a part.
std::vector<CostShare> cost_shares(db::Connection& conn, const std::string& order_key) {
  std::vector<CostShare> out;
  db::Recordset rs = conn.open(
      "SELECT a.acco_classificacao, a.acco_desc, b.borc_acco_fkey, b.borc_percent FROM"
      " QIX_Buy_Order_Account b LEFT JOIN Account a ON a.acco_pkey = b.borc_acco_fkey"
      " WHERE b.borc_buyo_fkey = $1 ORDER BY b.borc_pkey",
      {db::Value(order_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value percent = rs.Fields(3).Value();
    out.push_back({trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2),
                   percent.is_null() ? vb::Currency() : percent.to_currency()});
  }
  return out;
}

// Returns "classification - description" only if the account has others below it; a lowest-level
// or unknown account gives empty text. The dot in the pattern makes 1.2 a parent of 1.2.01 but not
// of 1.20.
std::string synthetic_cost_centre(db::Connection& conn, const std::string& key) {
  // The classification is escaped so that LIKE reads its own wildcard characters literally: 1_2
  // becomes 1\_2 and does not match 1X2.01. Backslashes must be doubled first, or the ones added
  // for % and _ would be doubled too.
  return single_text(
      conn,
      "SELECT a.acco_classificacao || ' - ' || a.acco_desc FROM Account a WHERE a.acco_pkey = $1"
      " AND EXISTS (SELECT 1 FROM Account c WHERE c.acco_classificacao::text LIKE"
      " replace(replace(replace(a.acco_classificacao::text, '\\', '\\\\'), '%', '\\%'), '_',"
      " '\\_') || '.%')",
      key);
}

std::string user_name(db::Connection& conn, const std::string& user_key) {
  return single_text(conn, "SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = $1", user_key);
}

// count(*) returns one row even for an unknown order, so the field is read without an end-of-data
// check.
int order_item_count(db::Connection& conn, const std::string& order_key) {
  return static_cast<int>(conn.open("SELECT count(*) FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1",
                                    {db::Value(order_key)})
                              .Fields(0)
                              .Value()
                              .to_long());
}

// A plain read without a lock: the quantity may change right afterwards, so remove_item reads it
// again for its own decision.
vb::Currency delivered_of(db::Connection& conn, const std::string& item_key) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(buoi_deli_qty, 0) FROM Buy_Order_Iten WHERE buoi_pkey = $1",
                {db::Value(item_key)});
  return rs.EOF_() ? vb::Currency() : rs.Fields(0).Value().to_currency();
}

// Removes an item as far as its receipts allow. With 10 ordered and 0 received the row is deleted;
// with 4 received the ordered quantity drops to 4 and the result is Reduced; with 10 received
// nothing changes and the result is AllDelivered. `delivered` receives the stored quantity unless
// the item is Gone, in which case it keeps the caller's value.
Removal remove_item(db::Connection& conn, const std::string& item_key, vb::Currency ordered,
                    vb::Currency& delivered) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request.Remove_Item()");
  // FOR UPDATE locks the row until the transaction ends, so a receipt booked at the same moment
  // cannot change the received quantity between this check and the delete or update.
  db::Recordset rs = conn.open(
      "SELECT COALESCE(buoi_deli_qty, 0), COALESCE(buoi_qty, 0) FROM Buy_Order_Iten WHERE"
      " buoi_pkey = $1 FOR UPDATE",
      {db::Value(item_key)});
  if (rs.EOF_()) return Removal::Gone;
  delivered = rs.Fields(0).Value().to_currency();
  (void)ordered;
  const vb::Currency stored = rs.Fields(1).Value().to_currency();
  if (delivered == vb::Currency()) {
    // Other items may point to this one; their link is cleared first so that it does not outlive
    // the deleted row or stand in the way of the delete.
    conn.execute(
        "UPDATE Buy_Order_Iten SET buoi_indicador_buoi_fkey = NULL WHERE"
        " buoi_indicador_buoi_fkey = $1",
        {db::Value(item_key)});
    if (!delete_item(conn, item_key)) {
      // The links cleared above must come back when the item stays, so the refusal undoes the
      // whole step.
      tx.rollback();
      return Removal::InUse;
    }
    tx.commit();
    return Removal::Deleted;
  }
  // The stored quantity decides, not the grid's: another workstation may have changed it.
  if (stored <= delivered) return Removal::AllDelivered;
  // The quantity is copied from column to column inside the database, so ordered and received end
  // up exactly equal.
  conn.execute("UPDATE Buy_Order_Iten SET buoi_qty = buoi_deli_qty WHERE buoi_pkey = $1",
               {db::Value(item_key)});
  tx.commit();
  return Removal::Reduced;
}

// Moves the sales items to position 10 and logs the change for each. Both statements share one
// transaction, so no item can change position without its log row. The log is selected from the
// table, so a key passed twice is logged once and an unknown key not at all.
void move_sell_items_to_purchase(db::Connection& conn, const std::vector<std::string>& items,
                                 const std::string& session_id) {
  if (items.empty()) return;
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request.VoqSave_PC()");
  const db::Value keys = text_array(items);
  conn.execute("UPDATE Sell_Order_Iten SET seli_selip_id = 10 WHERE seli_pkey = ANY ($1::citext[])",
               {keys});
  // NULLIF turns an empty session id into NULL before the cast, because an empty string is no
  // valid bigint and would make the whole statement fail.
  conn.execute(
      "INSERT INTO Sell_Order_Iten_Position_Log (soipl_seli_fkey, soipl_selip_id, soipl_data,"
      " soipl_sessa_id, soipl_observacoes) SELECT seli_pkey, 10, GETDATE(), NULLIF($2, '')::bigint,"
      " 'GERADO VIA VOQMARN - GERAÇÃO DE PC VIA FLUXO DE VENDAS' FROM Sell_Order_Iten WHERE"
      " seli_pkey = ANY ($1::citext[]) ORDER BY seli_pkey",
      {keys, db::Value(session_id)});
  tx.commit();
}

// The extension table refers to the order by buyo_id, not by the key used elsewhere, hence the
// join. An order without an extension row gives 0.
double extension_number(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT e.pcext_numeric_01 FROM Buy_Order b JOIN Pedido_Compra_Extensao e ON"
      " e.pcext_buyo_id = b.buyo_id WHERE b.buyo_pkey = $1",
      {db::Value(order_key)});
  return rs.EOF_() ? 0.0 : number(rs, "pcext_numeric_01");
}

// Inserts the extension row or, if the order already has one, overwrites its number, so repeated
// saves leave one row. ON CONFLICT needs a unique index on pcext_buyo_id. An unknown order key
// selects nothing and so writes nothing, without an error.
void save_extension(db::Connection& conn, const std::string& order_key, double value) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request.VoqSave_PC()");
  conn.execute(
      "INSERT INTO Pedido_Compra_Extensao (pcext_buyo_id, pcext_numeric_01) SELECT buyo_id, $2"
      " FROM Buy_Order WHERE buyo_pkey = $1 ON CONFLICT (pcext_buyo_id) DO UPDATE SET"
      " pcext_numeric_01 = EXCLUDED.pcext_numeric_01",
      {db::Value(order_key), db::Value(value)});
  tx.commit();
}

}  // namespace purchasing::buy_orders::entry
