/*
 * Reads and writes the database side of composing a finished product from attribute values. The
 * read functions supply attributes, values, the restrictions between values, the products that
 * carry a chosen set, costs and stock. save_sheet then stores the result in one transaction: the
 * sheet, its lines, the product row with its code, the logs and the chosen values. The functions
 * keep no state between calls and take the connection as an argument. Rows are read by column
 * position, so the shared column lists and the functions that read them must change together.
 */
#include "production/confection/intelligent_sheet_store.h"

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "products/pricing/product_keys.h"
#include "products/store/price_logs.h"
#include "products/store/product_code_store.h"
#include "products/technical_sheet/sheet_store.h"

namespace production::confection::intelligent {

namespace {

// NULL counts as 0, so a missing rate or quantity can go straight into arithmetic; a caller cannot
// tell it from a stored zero.
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

// Reads the columns by position in the order of kValueColumns; a column put in the middle of that
// list shifts the ones after it here.
ValueInfo value_info(const db::Recordset& rs) {
  ValueInfo v;
  v.key = core::trimmed(rs, 0);
  v.definition = core::trimmed(rs, 1);
  v.code = core::trimmed(rs, 2);
  v.name = core::trimmed(rs, 3);
  v.desc_pt = core::trimmed(rs, 4);
  v.desc_en = core::trimmed(rs, 5);
  v.desc_es = core::trimmed(rs, 6);
  v.desc_short = core::trimmed(rs, 7);
  return v;
}

// The names carry the alias v, so a query using this list has to call the values table v.
constexpr const char* kValueColumns =
    "v.padv_pkey, v.padv_patd_fkey, v.padv_code, v.padv_value_name, v.padv_prod_desc,"
    " v.padv_prod_desc_en, v.padv_prod_desc_es, v.padv_prod_desc_short";

// Nine columns, 0 to 8, over a Product aliased p. A query may append its own columns from 9 on, as
// sheet_lines does. A product without a cost log gets 1900-01-01 as its last cost date, which
// sorts before any real one.
constexpr const char* kComponentColumns =
    "p.prod_pkey, p.prod_bar__code, p.prod_desc, p.prod_buy__pric, p.prod_sell_price,"
    " btrim(COALESCE(p.prod_memo_alerta, '')) <> '', COALESCE(p.prod_service, 0) <> 0,"
    " btrim(COALESCE(p.prod_type, '')) = '4', COALESCE((SELECT max(l.prclg_data) FROM"
    " Produto_Custo_Log l WHERE l.prclg_prod_fkey = p.prod_pkey), '1900-01-01')";

// Expects the nine columns of kComponentColumns starting at position first, so the block may stand
// anywhere in a wider select.
ComponentInfo component_info(const db::Recordset& rs, int first = 0) {
  ComponentInfo c;
  c.key = core::trimmed(rs, first);
  c.code = core::trimmed(rs, first + 1);
  c.description = core::trimmed(rs, first + 2);
  c.buy_price = core::money_of(rs, first + 3);
  c.sell_price = core::money_of(rs, first + 4);
  c.inactive = core::flag(rs, first + 7);
  // An inactive product raises the alert even with no alert memo, which is why inactive is read
  // before this line although its column comes later.
  c.alert = core::flag(rs, first + 5) || c.inactive;
  c.service = core::flag(rs, first + 6);
  c.last_cost = core::date_of(rs, first + 8).value_or(vb::DateTime::from_parts(1900, 1, 1));
  return c;
}

// Costs qty units by recursion. A product whose sheet is set to use its children costs the sum of
// its lines; any other costs its purchase price. With lines of 2 units at 3.00 and 1.5 units at
// 4.00, one unit costs 6.00 + 6.00 = 12.00, and a qty of 5 gives 60.00. path holds the upper-cased
// keys of the products now being expanded.
vb::Currency cost_of(db::Connection& conn, const std::string& product, double qty,
                     std::vector<std::string>& path) {
  // A product met again below itself adds zero, which ends the recursion on circular sheets: if A
  // holds B and B holds A, the inner A costs nothing.
  if (std::find(path.begin(), path.end(), vb::UCase(product)) != path.end()) return {};
  db::Recordset rs = conn.open(
      "SELECT COALESCE(p.prod_buy__pric, 0), COALESCE(m.prmo_use_child, 0), m.prmo_pkey FROM"
      " Product p LEFT JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey WHERE p.prod_pkey ="
      " $1",
      {db::Value(product)});
  if (rs.EOF_()) return {};
  // The left join gives 0 here for a product without a sheet as well, so it takes the purchase
  // price branch together with sheets that do not use their children.
  if (rs.Fields(1).Value().to_long() == 0)
    return vb::Currency::from_double(core::money_of(rs, 0).to_double() * qty);
  const std::string sheet = core::trimmed(rs, 2);
  std::vector<std::pair<std::string, double>> items;
  // The lines are copied out before recursing, so no recordset of this level is open while the
  // levels below run their queries. Quantities are rounded to two decimals in the query, before
  // they are multiplied.
  for (db::Recordset i = conn.open(
           "SELECT prmi_prod_fkey, round(COALESCE(prmi_qty, 0), 2) FROM Product_Mount_Iten WHERE"
           " prmi_prmo_fkey = $1 ORDER BY prmi_order NULLS LAST, prmi_pkey",
           {db::Value(sheet)});
       !i.EOF_(); i.MoveNext())
    items.push_back({core::trimmed(i, 0), number(i, 1)});
  // The product stays on the path only while its own lines are costed. Without the pop afterwards,
  // a component used in two separate branches would be taken for a cycle and cost zero the second
  // time.
  path.push_back(vb::UCase(product));
  vb::Currency total;
  for (const auto& [item, item_qty] : items) total = total + cost_of(conn, item, item_qty, path);
  path.pop_back();
  return vb::Currency::from_double(total.to_double() * qty);
}

}  // namespace

// One row per pair of group and definition, so a definition placed in two groups comes out twice.
// The inner joins leave out a group that has no definitions; group_keys still lists it.
std::vector<AttributeRow> attribute_rows(db::Connection& conn) {
  std::vector<AttributeRow> out;
  for (db::Recordset rs = conn.open(
           "SELECT g.patg_pkey, g.patg_nome, d.patd_pkey, d.patd_atribute_name,"
           " d.patd_atribute_name_en, d.patd_atribute_name_es, d.patd_code_size FROM"
           " Product_Attribute_Group g JOIN Product_Attribute_Group_Definition gd ON"
           " gd.pagd_patg_fkey = g.patg_pkey JOIN Product_Attribute_Definition d ON d.patd_pkey ="
           " gd.pagd_patd_fkey ORDER BY g.patg_order, g.patg_pkey, gd.pagd_order, d.patd_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 3), core::trimmed(rs, 4), core::trimmed(rs, 5),
                   static_cast<int>(number(rs, 6))});
  return out;
}

// Uses the same group order as attribute_rows, so positions in this list follow the order of the
// groups there.
std::vector<std::string> group_keys(db::Connection& conn) {
  return core::first_column(
      conn.open("SELECT patg_pkey FROM Product_Attribute_Group ORDER BY patg_order, patg_pkey"));
}

// Values since made inactive are still returned, unlike in values_of, so an existing product keeps
// showing what was chosen for it. The rows are ordered by keys that write_chosen draws with
// NEWID(): the order is repeatable but is not the order of choice.
std::vector<ValueInfo> stored_values(db::Connection& conn, const std::string& product) {
  std::vector<ValueInfo> out;
  for (db::Recordset rs = conn.open(
           std::string("SELECT ") + kValueColumns +
               " FROM Product_Mount_Attributes_Used u JOIN Product_Attribute_Definition_Values v"
               " ON v.padv_pkey = u.pmat_padv_fkey WHERE u.pmat_prod_fkey = $1 ORDER BY"
               " u.pmat_pkey",
           {db::Value(product)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(value_info(rs));
  return out;
}

// The values on offer for a definition. The test padv_inativo = 0 leaves out inactive values and
// also those where the column is NULL.
std::vector<ValueInfo> values_of(db::Connection& conn, const std::string& definition) {
  std::vector<ValueInfo> out;
  for (db::Recordset rs = conn.open(std::string("SELECT ") + kValueColumns +
                                        " FROM Product_Attribute_Definition_Values v WHERE"
                                        " v.padv_patd_fkey = $1 AND v.padv_inativo = 0 ORDER BY"
                                        " v.padv_code, v.padv_pkey",
                                    {db::Value(definition)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(value_info(rs));
  return out;
}

// Looks the value up by key alone, active or not; an unknown key gives nullopt.
std::optional<ValueInfo> value(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(std::string("SELECT ") + kValueColumns +
                                   " FROM Product_Attribute_Definition_Values v WHERE"
                                   " v.padv_pkey = $1",
                               {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return value_info(rs);
}

// Lists the pairs of group and definition for which the value v limits the choice. DISTINCT
// reduces many permitted values of one attribute to a single pair; permitted then decides on each
// candidate value.
std::vector<std::pair<std::string, std::string>> restricted_attributes(db::Connection& conn,
                                                                       const Triple& v) {
  std::vector<std::pair<std::string, std::string>> out;
  for (db::Recordset rs = conn.open(
           "SELECT DISTINCT btrim(padvr_permite_patg_fkey), btrim(padvr_permite_patd_fkey) FROM"
           " Product_Attribute_Definition_Values_Restriction WHERE padvr_patg_fkey = $1 AND"
           " padvr_patd_fkey = $2 AND padvr_padv_fkey = $3 ORDER BY 1, 2",
           {db::Value(v.group), db::Value(v.definition), db::Value(v.value)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}

// True only when a row names exactly this combination. For an attribute that v does not restrict
// there is no row either and the answer is false, so the question makes sense only for pairs
// listed by restricted_attributes.
bool permitted(db::Connection& conn, const Triple& v, const Triple& c) {
  return !conn.open(
                  "SELECT 1 FROM Product_Attribute_Definition_Values_Restriction WHERE"
                  " padvr_patg_fkey = $1 AND padvr_patd_fkey = $2 AND padvr_padv_fkey = $3 AND"
                  " padvr_permite_patg_fkey = $4 AND padvr_permite_patd_fkey = $5 AND"
                  " padvr_permite_padv_fkey = $6 LIMIT 1",
                  {db::Value(v.group), db::Value(v.definition), db::Value(v.value),
                   db::Value(c.group), db::Value(c.definition), db::Value(c.value)})
              .EOF_();
}

// Gives one triple per stored row for the exact value v, in key order. Repeated rows are not
// merged.
std::vector<Triple> switches(db::Connection& conn, const Triple& v) {
  std::vector<Triple> out;
  for (db::Recordset rs = conn.open(
           "SELECT btrim(pdvrx_desliga_patg_fkey), btrim(pdvrx_desliga_patd_fkey),"
           " btrim(pdvrx_desliga_padv_fkey) FROM Product_Attribute_Definition_Values_Restriction_Ex"
           " WHERE pdvrx_patg_fkey = $1 AND pdvrx_patd_fkey = $2 AND pdvrx_padv_fkey = $3 ORDER BY"
           " pdvrx_pkey",
           {db::Value(v.group), db::Value(v.definition), db::Value(v.value)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  return out;
}

// Finds products that carry all the chosen pairs of definition and value; a product may have
// further attributes and still match. If (A,1), (A,1) and (B,2) are asked for, the distinct count
// is 2 on both sides of the HAVING, so a repeated pair does not spoil the match. An empty choice
// gives no products and runs no query.
std::vector<ComponentInfo> matching_products(
    db::Connection& conn, const std::vector<std::pair<std::string, std::string>>& chosen) {
  std::vector<ComponentInfo> out;
  if (chosen.empty()) return out;
  // Two parallel lists joined with character 31, the separator the query splits on. Entry n of one
  // belongs to entry n of the other, because unnest pairs the arrays by position.
  std::string definitions, values;
  for (const auto& [d, v] : chosen) {
    definitions += (definitions.empty() ? "" : "\x1f") + d;
    values += (values.empty() ? "" : "\x1f") + v;
  }
  // The products that carry every pair: as many matching pairs as pairs asked for.
  for (db::Recordset rs = conn.open(
           std::string("SELECT ") + kComponentColumns +
               " FROM Product p WHERE p.prod_pkey IN (SELECT a.prat_prod_fkey FROM"
               " Product_Attributes a JOIN unnest(string_to_array($1, chr(31)),"
               " string_to_array($2, chr(31))) AS c(d, v) ON a.prat_patd_fkey = c.d AND"
               " a.prat_padv_fkey = c.v GROUP BY a.prat_prod_fkey HAVING count(DISTINCT"
               " (a.prat_patd_fkey, a.prat_padv_fkey)) = (SELECT count(DISTINCT (d, v)) FROM"
               " unnest(string_to_array($1, chr(31)), string_to_array($2, chr(31))) AS x(d, v)))"
               " ORDER BY p.prod_bar__code, p.prod_pkey",
           {db::Value(definitions), db::Value(values)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(component_info(rs));
  return out;
}

// Fills the same fields as matching_products and sheet_lines through the shared column list;
// nullopt means that no product has the key.
std::optional<ComponentInfo> component(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      std::string("SELECT ") + kComponentColumns + " FROM Product p WHERE p.prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return component_info(rs);
}

// Starts cost_of with an empty path. An unknown product costs zero, the same as one with no price.
vb::Currency component_cost(db::Connection& conn, const std::string& product, double qty) {
  std::vector<std::string> path;
  return cost_of(conn, product, qty, path);
}

// Lines in their stored order, those without an order number last. The inner join leaves out a
// line whose product does not exist.
std::vector<SheetLine> sheet_lines(db::Connection& conn, const std::string& sheet) {
  std::vector<SheetLine> out;
  for (db::Recordset rs = conn.open(
           std::string("SELECT ") + kComponentColumns +
               ", i.prmi_qty, i.prmi_unit_cust, i.prmi_sell_price, i.prmi_memo FROM Product p"
               " JOIN Product_Mount_Iten i ON i.prmi_prod_fkey = p.prod_pkey WHERE"
               " i.prmi_prmo_fkey = $1 ORDER BY i.prmi_order NULLS LAST, i.prmi_pkey",
           {db::Value(sheet)});
       !rs.EOF_(); rs.MoveNext()) {
    SheetLine l;
    l.product = component_info(rs);
    // Positions 0 to 8 belong to kComponentColumns, so the line's own columns begin at 9. A column
    // added to the shared list moves these four as well.
    l.qty = number(rs, 9);
    l.unit_cost = core::money_of(rs, 10);
    l.sell_price = core::money_of(rs, 11);
    l.memo = core::trimmed(rs, 12);
    out.push_back(std::move(l));
  }
  return out;
}

// A definition takes part in an ordering only if it has a position in that ordering's column;
// those with NULL are left out, not put last.
std::vector<OrderedDefinition> ordered_definitions(db::Connection& conn, Order order) {
  static constexpr const char* kColumns[] = {"patd_prod_desc_order", "patd_prod_desc_short_order",
                                             "patd_prod_bar__code_order"};
  // The enum value is the index into kColumns, so the enumerators of Order and this array must
  // keep the same order. The column name is joined into the text because SQL parameters cannot
  // stand for identifiers.
  const std::string column = kColumns[static_cast<int>(order)];
  std::vector<OrderedDefinition> out;
  for (db::Recordset rs = conn.open("SELECT patd_pkey, COALESCE(patd_show_name, 0) FROM"
                                    " Product_Attribute_Definition WHERE " +
                                    column + " IS NOT NULL ORDER BY " + column + ", patd_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::flag(rs, 1)});
  return out;
}

// Reads the tax fields stored on an attribute value. An unset rate arrives as 0, and nullopt means
// that the value itself does not exist.
std::optional<FiscalDefaults> fiscal_defaults(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT padv_fal3_fkey, padv_class_fiscal, padv_trib_situ, padv_trib_situ_a,"
      " padv_cstp_fkey, padv_cstc_fkey, padv_csti_fkey, padv_lisv_fkey, padv_aliquota_pis,"
      " padv_aliquota_cofins, padv_icms, padv_base_icms, padv_ipi, padv_iss FROM"
      " Product_Attribute_Definition_Values WHERE padv_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  FiscalDefaults f;
  f.family = core::trimmed(rs, 0);
  f.fiscal_class = core::trimmed(rs, 1);
  f.trib_situ = core::trimmed(rs, 2);
  f.trib_situ_a = core::trimmed(rs, 3);
  f.pis = core::trimmed(rs, 4);
  f.cofins = core::trimmed(rs, 5);
  f.ipi = core::trimmed(rs, 6);
  f.service_list = core::trimmed(rs, 7);
  f.aliquota_pis = number(rs, 8);
  f.aliquota_cofins = number(rs, 9);
  f.icms = number(rs, 10);
  f.base_icms = number(rs, 11);
  f.ipi_rate = number(rs, 12);
  f.iss = number(rs, 13);
  return f;
}

// If several products point to the sheet, the one with the lowest key is taken. finished_product
// and save_sheet use the same ordering, so the three settle on the same product. The result is
// empty when there is none.
std::string sheet_product(db::Connection& conn, const std::string& sheet) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_prmo_fkey = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(sheet)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

namespace {

constexpr const char* kSource = "Tela Código Inteligente";
// Names the transaction in save_sheet and is also passed to the cost and price logs.
constexpr const char* kSaveName = "frmProduct_Mount_Inteligent.VoqSave()";
// The warehouse in which an associated product comes back from repair.
constexpr const char* kRepairWarehouse = "66666666-6666-6666-6666-666666666666";

// Blank text is stored as NULL, so an optional key column does not receive an empty string as if
// it were a key.
db::Value text_or_null(const std::string& v) {
  return vb::Trim(v).empty() ? db::Value::null() : db::Value(vb::Trim(v));
}

// The columns every save writes, $1 to $37 of product_values.
constexpr const char* kProductColumns =
    "prod_fabricado, prod_comprado, prod_desc, prod_desc_tecn, prod_desc_tecn_en,"
    " prod_desc_tecn_es, prod_alia, prod_unit, prod_disc, prod_gain_perc, prod_sell_price,"
    " prod_gain_per2, prod_sell_pric2, prod_gain_per3, prod_sell_pric3, prod_gain_per4,"
    " prod_sell_pric4, prod_buy__pric, prod_min__qty, prod_max__qty, prod_defa_tax1,"
    " prod_defa_tax2, prod_defa_tax3, prod_defa_tax1_base, prod_defa_tax2_base,"
    " prod_defa_tax3_base, prod_cuse_fkey, prod_trib_situ_a, prod_trib_situ, prod_cstp_fkey,"
    " prod_cstc_fkey, prod_csti_fkey, prod_lisv_fkey, prod_aliquota_pis, prod_aliquota_cofins,"
    " prod_fisc_clas, prod_tipr_fkey, prod_prmo_fkey, prod_lead_time, prod_list_pric,"
    " prod_list_disc, prod_last_fiin_cust, prod_jo12, prod_type, prod_comp_nomi, prod_larg_nomi,"
    " prod_ignorar_reposicao, prod_upda_date";
// Matches kProductColumns position by position. The parameters run from $1 to $24, with $1 used
// for two columns, so save_sheet numbers its own from $25. The constants are written on updates
// too: minimum and maximum quantity, for example, go back to 0 at each save.
constexpr const char* kProductValues =
    "1, 0, $1, $2, $3, $4, $1, $5, 0, 0, $6, 0, 0, 0, 0, 0, 0, $7, 0, 0, $8, $9, $10, $11, 100,"
    " 0, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24, 0, 0, 0, 0, '2', 0, 0,"
    " 1, GETDATE()";

// The order is the parameter numbering of kProductValues: inserting a value here renumbers those
// after it, including the ones save_sheet appends. Tax codes are trimmed and then cut to their
// first one or two characters, so a situation given as " 60 abc" is stored as "60".
std::vector<db::Value> product_values(const FinishedProduct& p, const std::string& sheet) {
  return {db::Value(vb::Trim(p.description)),
          db::Value(vb::Trim(p.technical_pt)),
          db::Value(vb::Trim(p.technical_en)),
          db::Value(vb::Trim(p.technical_es)),
          db::Value(vb::Trim(p.unit)),
          db::Value(p.sale_total),
          db::Value(p.cost_total),
          db::Value(p.icms),
          db::Value(p.ipi_rate),
          db::Value(p.iss),
          db::Value(p.icms_base),
          db::Value(Session().UserKey),
          db::Value(vb::Left(vb::Trim(p.origin), 1)),
          db::Value(vb::Left(vb::Trim(p.situation), 2)),
          db::Value(vb::Left(vb::Trim(p.pis), 2)),
          db::Value(vb::Left(vb::Trim(p.cofins), 2)),
          text_or_null(vb::Left(vb::Trim(p.ipi), 2)),
          text_or_null(p.service_list),
          db::Value(p.pis_rate),
          db::Value(p.cofins_rate),
          db::Value(vb::Trim(p.fiscal_class)),
          text_or_null(p.type),
          db::Value(sheet),
          db::Value(static_cast<std::int64_t>(p.lead_time))};
}

// Replaces the sheet's lines with the given ones; the sheet row must already be there. The
// position in the vector becomes the stored order, counted from 1.
void write_lines(db::Connection& conn, const std::string& sheet,
                 const std::vector<SavedLine>& lines) {
  // The lines are rewritten in one statement; a component the sheet had keeps its size, which
  // the window does not show.
  std::vector<std::string> keys, qtys, costs, prices, memos;
  // Builds five parallel lists with one entry per line in each. A field skipped for one line would
  // shift the later entries of that list onto the wrong products.
  for (const SavedLine& l : lines) {
    keys.push_back(vb::Trim(l.product));
    qtys.push_back(l.qty.to_string());
    costs.push_back(l.unit_cost.to_string());
    prices.push_back(l.sell_price.to_string());
    memos.push_back(l.memo);
  }
  // The insert gets the old sizes from the RETURNING of the delete, which is why both are one
  // statement. For new lines A, B, A on a sheet that had only A, both A lines take the size of the
  // old A and B gets 0. unnest fills a shorter list with NULL, and COALESCE turns a memo missing
  // that way into empty text.
  conn.execute(
      "WITH old AS (DELETE FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1 RETURNING"
      " prmi_prod_fkey, prmi_size, prmi_order) INSERT INTO Product_Mount_Iten (prmi_pkey,"
      " prmi_prmo_fkey, prmi_prod_fkey, prmi_size, prmi_qty, prmi_unit_cust, prmi_sell_price,"
      " prmi_memo, prmi_order) SELECT NEWID(), $1, l.prod, COALESCE((SELECT o.prmi_size FROM old"
      " o WHERE o.prmi_prod_fkey = l.prod::citext ORDER BY o.prmi_order NULLS LAST LIMIT 1), 0),"
      " l.qty::numeric, l.cost::numeric, l.price::numeric, COALESCE(l.memo, ''), l.n FROM"
      " unnest(string_to_array($2, chr(31)), string_to_array($3, chr(31)), string_to_array($4,"
      " chr(31)), string_to_array($5, chr(31)), string_to_array($6, chr(31))) WITH ORDINALITY AS"
      " l(prod, qty, cost, price, memo, n) WHERE l.prod IS NOT NULL",
      {db::Value(sheet), db::Value(products::pack_list(keys)), db::Value(products::pack_list(qtys)),
       db::Value(products::pack_list(costs)), db::Value(products::pack_list(prices)),
       db::Value(products::pack_list(memos))});
}

// Replaces the stored choice of the product: first the old rows go, then one row per definition is
// added. An empty choice leaves the product with none.
void write_chosen(db::Connection& conn, const std::string& product,
                  const std::vector<std::pair<std::string, std::string>>& chosen) {
  conn.execute("DELETE FROM Product_Mount_Attributes_Used WHERE pmat_prod_fkey = $1",
               {db::Value(product)});
  // A definition shown in several groups carries one value: it is kept once.
  std::vector<std::string> written;
  for (const auto& [definition, value] : chosen) {
    const std::string d = vb::UCase(vb::Trim(definition));
    // The first filled value of a definition wins. A blank one is skipped without being noted as
    // written, so (A, ""), (a, "5"), (A, "7") stores only "5"; definitions are compared in upper
    // case.
    if (vb::Trim(value).empty() || std::find(written.begin(), written.end(), d) != written.end())
      continue;
    written.push_back(d);
    conn.execute(
        "INSERT INTO Product_Mount_Attributes_Used (pmat_pkey, pmat_prod_fkey, pmat_patd_fkey,"
        " pmat_padv_fkey) VALUES (NEWID(), $1, $2, $3)",
        {db::Value(product), db::Value(vb::Trim(definition)), db::Value(vb::Trim(value))});
  }
}

}  // namespace

// Takes the text before the first hyphen, trimmed and upper-cased: "ab-00012" gives "AB" and
// "A-B-1" gives "A". A code without a hyphen has no prefix, and save_sheet answers an empty prefix
// with NoPrefix.
std::string code_prefix(const std::string& code) {
  const std::string::size_type dash = code.find('-');
  if (dash == std::string::npos) return {};
  return vb::UCase(vb::Trim(code.substr(0, dash)));
}

// Only reads the highest number and reserves nothing, so a caller that stores the code must hold
// the prefix's numbering lock, as save_sheet does. For "AB" the digits start at character 4:
// "AB-00012" yields 12 and the next code is "AB-00013". Suffixes that are not 1 to 18 digits are
// ignored, which keeps the cast from failing. The first code of a prefix ends in 00001.
std::string next_product_code(db::Connection& conn, const std::string& prefix) {
  // The sequence is what follows the prefix and its hyphen, whatever the prefix's length.
  db::Recordset rs = conn.open(
      "SELECT COALESCE(MAX(substr(btrim(prod_bar__code::text), length($1) + 2)::numeric), 0) + 1"
      " FROM Product WHERE upper(btrim(prod_bar__code::text)) LIKE upper($1) || '-%' AND"
      " substr(btrim(prod_bar__code::text), length($1) + 2) ~ '^[0-9]{1,18}$'",
      {db::Value(prefix)});
  std::string n = rs.Fields(0).Value().text_or_empty();
  // The sum is numeric in the database, so any decimal part in its text is cut off before padding.
  if (const auto dot = n.find('.'); dot != std::string::npos) n.resize(dot);
  // Five digits is a minimum width, not a limit: 123456 stays as it is.
  if (n.size() < 5) n.insert(0, 5 - n.size(), '0');
  return prefix + "-" + n;
}

std::optional<StockProduct> stock_product(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey, prod_unit FROM Product WHERE"
      " prod_pkey = $1",
      {db::Value(vb::Trim(key))});
  if (rs.EOF_()) return std::nullopt;
  return StockProduct{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                      core::trimmed(rs, 3), core::trimmed(rs, 4)};
}

namespace {
// Quantity still to come on a purchase line: 10 ordered, 6 delivered and 1 cancelled leave 3. It
// needs the alias i for Buy_Order_Iten. kBalancesStatement spells out the same sum, so a change
// here has to be made there too for the totals to agree.
constexpr const char* kRemaining =
    "(COALESCE(i.buoi_qty, 0) - (COALESCE(i.buoi_deli_qty, 0) + COALESCE(i.buoi_canc_qty, 0)))";
}  // namespace

// Lists the purchase lines that still have something to come, earliest delivery first. The
// recordset is handed over open, and its column names are the quoted aliases, so renaming an alias
// changes what the caller sees. A line whose supplier is not found stays, with an empty supplier.
db::Recordset open_purchase_items(db::Connection& conn, const std::string& key) {
  return conn.open(
      std::string("SELECT o.buyo_docu_numb AS \"Pedido\", d.dist_desc AS \"Fornecedor\","
                  " i.buoi_qty AS \"Encomendado\", ") +
          kRemaining +
          " AS \"Pendente\", i.buoi_deli_date AS \"Entrega\" FROM Buy_Order_Iten i JOIN Buy_Order"
          " o ON o.buyo_pkey = i.buoi_buyo_fkey LEFT JOIN Distributor d ON d.dist_pkey ="
          " o.buyo_dist_fkey WHERE i.buoi_prod_fkey = $1 AND " +
          kRemaining + " > 0 ORDER BY i.buoi_deli_date, o.buyo_docu_numb",
      {db::Value(key)});
}

// With 100 ordered, movements of 30 and 20 and three dependencies, the order shows 50 produced and
// 50 pending. The rows are grouped by order, so MAX on the order's own columns just returns their
// value, while for the sales order and the customer it picks one of several. An order with no
// customer gets the stock label.
db::Recordset open_production_orders(db::Connection& conn, const std::string& key) {
  // The quantity produced is summed per order apart from the dependencies, so an order that
  // serves several sales-order items is not counted once per item.
  return conn.open(
      "SELECT o.pror_docu_numb AS \"OP\", MAX(v.vivi_docu_numb) AS \"Pedido Venda\","
      " COALESCE(MAX(btrim(c.cust_alia::text)), '<OP PARA ESTOQUE>') AS \"Cliente\","
      " MAX(o.pror_prev_date) AS \"Previsão\", MAX(o.pror_qty) AS \"Solicitado\", MAX(p.done)"
      " AS \"Produzido\", MAX(o.pror_qty) - MAX(p.done) AS \"Pendente\" FROM Production_Order o"
      " CROSS JOIN LATERAL (SELECT COALESCE(SUM(m.prom_qty_produzido), 0) AS done FROM"
      " Production_Order_Moviment m WHERE m.prom_pror_fkey = o.pror_pkey) p LEFT JOIN"
      " Production_Order_Dependency dp ON dp.podp_pror_fkey = o.pror_pkey LEFT JOIN Sell_Order v"
      " ON v.vivi_pkey = dp.podp_vivi_fkey LEFT JOIN Customer c ON c.cust_pkey = v.vivi_cust_fkey"
      " WHERE o.pror_prod_fkey = $1 AND COALESCE(o.pror_qty, 0) - p.done > 0 GROUP BY"
      " o.pror_pkey, o.pror_docu_numb ORDER BY o.pror_docu_numb",
      {db::Value(key)});
}

// One row per key that has a product, numbered by the key's place in the list. In the main
// warehouse a stock of 7 free and 3 locked gives physical 10, locked 3 and available 7. Quarantine
// and wip are summed over the warehouses flagged as such. The joins ON true keep a product that
// has neither stock nor open purchases, with zeros. balances reads the columns by position.
const char* const kBalancesStatement =
    "SELECT k.n, COALESCE(st.physical, 0), COALESCE(st.locked, 0), COALESCE(st.available, 0),"
    " COALESCE(bo.ordered, 0), bo.first_delivery, COALESCE(st.quarantine, 0), COALESCE(st.wip,"
    " 0), p.prod_pkey, p.prod_bar__code, p.prod_desc, p.prod_prmo_fkey, p.prod_unit FROM"
    " unnest(string_to_array($1, chr(31))) WITH ORDINALITY AS k(prod, n) CROSS JOIN LATERAL"
    " (SELECT * FROM Product x WHERE x.prod_pkey = k.prod::citext) p LEFT JOIN"
    " LATERAL (SELECT SUM(COALESCE(s.stoc_actu_qty, 0) + COALESCE(s.stoc_lock_qty, 0)) FILTER"
    " (WHERE s.stoc_almx_fkey = '11111111-1111-1111-1111-111111111111') AS physical,"
    " SUM(COALESCE(s.stoc_lock_qty, 0)) FILTER (WHERE s.stoc_almx_fkey ="
    " '11111111-1111-1111-1111-111111111111') AS locked, SUM(COALESCE(s.stoc_actu_qty, 0))"
    " FILTER (WHERE s.stoc_almx_fkey = '11111111-1111-1111-1111-111111111111') AS available,"
    " SUM(COALESCE(s.stoc_lock_qty, 0) + COALESCE(s.stoc_actu_qty, 0)) FILTER (WHERE"
    " COALESCE(a.almx_quarentena, false)) AS quarantine, SUM(COALESCE(s.stoc_lock_qty, 0) +"
    " COALESCE(s.stoc_actu_qty, 0)) FILTER (WHERE COALESCE(a.almx_wip_picking, false)) AS wip"
    " FROM Stock s LEFT JOIN Almoxarifados a ON a.almx_pkey = s.stoc_almx_fkey WHERE"
    " s.stoc_prod_fkey = k.prod::citext) st ON true LEFT JOIN LATERAL (SELECT"
    " SUM(COALESCE(i.buoi_qty, 0) - (COALESCE(i.buoi_deli_qty, 0) + COALESCE(i.buoi_canc_qty,"
    " 0))) AS ordered, MIN(i.buoi_deli_date) AS first_delivery FROM Buy_Order_Iten i WHERE"
    " i.buoi_prod_fkey = k.prod::citext AND COALESCE(i.buoi_qty, 0) - (COALESCE(i.buoi_deli_qty,"
    " 0) + COALESCE(i.buoi_canc_qty, 0)) > 0) bo ON true ORDER BY k.n";

// The result has the same length and order as keys, and a repeated key gets its own entry each
// time. A key with no product keeps a default entry whose product is unset, which stock_tree uses
// to recognise it.
std::vector<Balances> balances(db::Connection& conn, const std::vector<std::string>& keys) {
  std::vector<Balances> out(keys.size());
  if (keys.empty()) return out;
  for (db::Recordset rs = conn.open(kBalancesStatement, {db::Value(products::pack_list(keys))});
       !rs.EOF_(); rs.MoveNext()) {
    const auto n = static_cast<std::size_t>(rs.Fields(0).Value().to_long());
    // The ordinal counts from 1, hence n - 1 below; a number outside the list is skipped, so it
    // never indexes past the vector.
    if (n < 1 || n > keys.size()) continue;
    Balances& b = out[n - 1];
    b.physical = number(rs, 1);
    b.locked = number(rs, 2);
    b.available = number(rs, 3);
    b.ordered = number(rs, 4);
    b.first_delivery = core::date_of(rs, 5);
    b.quarantine = number(rs, 6);
    b.wip = number(rs, 7);
    b.product = StockProduct{core::trimmed(rs, 8), core::trimmed(rs, 9), core::trimmed(rs, 10),
                             core::trimmed(rs, 11), core::trimmed(rs, 12)};
  }
  return out;
}

// Builds the tree of products and components with their stock. A path holds positions counted from
// 1: {2, 3} is the third line of the second top product. Each qty is the one given on its own line
// and is not multiplied by the quantities above it.
std::vector<StockNode> stock_tree(db::Connection& conn,
                                  const std::vector<std::pair<std::string, double>>& top) {
  // Level by level: one read of the level's products and one of their sheets' lines.
  struct Pending {
    std::vector<int> path;
    std::string key;
    double qty = 0;
    std::vector<std::string> above;  // the products above on the path, upper-cased
  };
  std::vector<Pending> level;
  for (std::size_t i = 0; i < top.size(); ++i)
    level.push_back({{static_cast<int>(i) + 1}, vb::Trim(top[i].first), top[i].second, {}});
  std::vector<StockNode> out;
  // Each pass handles one depth and collects the next in next. It ends because a product already
  // above itself is not expanded, so circular sheets cannot add levels forever.
  while (!level.empty()) {
    std::vector<std::string> keys;
    for (const Pending& p : level) keys.push_back(p.key);
    // read, found and level share the same index, which relies on balances keeping the order of
    // keys.
    const std::vector<Balances> read = balances(conn, keys);
    std::vector<std::optional<StockProduct>> found(level.size());
    for (std::size_t i = 0; i < level.size(); ++i) found[i] = read[i].product;
    std::vector<std::string> sheets;
    std::vector<std::size_t> expanded;  // the level's nodes whose sheet is read
    for (std::size_t i = 0; i < level.size(); ++i) {
      // An unknown product gets no node and no children. It still took a position among its
      // siblings, so the paths of the tree can have gaps.
      if (!found[i]) continue;
      StockNode node;
      node.path = level[i].path;
      node.product = *found[i];
      node.qty = level[i].qty;
      const Balances& b = read[i];
      node.physical = b.physical;
      node.locked = b.locked;
      node.available = b.available;
      node.ordered = b.ordered;
      node.first_delivery = b.first_delivery;
      node.quarantine = b.quarantine;
      node.wip = b.wip;
      out.push_back(node);
      const std::string upper = vb::UCase(found[i]->key);
      // A product already above on its path is shown, not expanded again.
      if (found[i]->sheet.empty() ||
          std::find(level[i].above.begin(), level[i].above.end(), upper) != level[i].above.end())
        continue;
      // sheets and expanded grow together: entry k of sheets belongs to the level node
      // expanded[k]. Two nodes with the same sheet are both listed, so each gets its own children.
      sheets.push_back(found[i]->sheet);
      expanded.push_back(i);
    }
    std::vector<Pending> next;
    if (!sheets.empty()) {
      for (db::Recordset rs =
               conn.open("SELECT s.n, m.prmi_prod_fkey, COALESCE(m.prmi_qty, 0) FROM"
                         " unnest(string_to_array($1, chr(31))) WITH ORDINALITY AS s(sheet, n) JOIN"
                         " Product_Mount_Iten m ON m.prmi_prmo_fkey = s.sheet::citext ORDER BY s.n,"
                         " m.prmi_order NULLS LAST, m.prmi_pkey",
                         {db::Value(products::pack_list(sheets))});
           !rs.EOF_(); rs.MoveNext()) {
        // The query numbers the sheets from 1. If nodes 0 and 2 of the level were expanded,
        // expanded is {0, 2} and a row with number 2 belongs to level[2].
        const Pending& parent = level[expanded[rs.Fields(0).Value().to_long() - 1]];
        Pending child;
        child.path = parent.path;
        int position = 1;
        // The position is one more than the children already queued under the same parent. With
        // {1,1}, {2,1} and {2,2} queued, the next child of {2} becomes {2,3}. It follows the line
        // order because the rows arrive sorted by it.
        for (const Pending& sibling : next)
          if (sibling.path.size() == child.path.size() + 1 &&
              std::equal(child.path.begin(), child.path.end(), sibling.path.begin()))
            ++position;
        child.path.push_back(position);
        child.key = core::trimmed(rs, 1);
        child.qty = number(rs, 2);
        // Each child carries its own copy of the chain, so the same component may be expanded in
        // separate branches. In A > B > A the last A has {A, B} above it: it is shown but its
        // lines are not read.
        child.above = parent.above;
        child.above.push_back(vb::UCase(parent.key));
        next.push_back(std::move(child));
      }
    }
    level = std::move(next);
  }
  // Nodes were added level by level; comparing paths turns that into tree order, {1}, {1,1},
  // {1,2}, {2}, since a path sorts before the longer ones that begin with it.
  std::sort(out.begin(), out.end(),
            [](const StockNode& a, const StockNode& b) { return a.path < b.path; });
  // What is in production, in one read for every product of the tree.
  std::vector<std::string> distinct;
  for (const StockNode& n : out)
    if (std::find(distinct.begin(), distinct.end(), n.product.key) == distinct.end())
      distinct.push_back(n.product.key);
  // The quantities are picked below by the key's index in distinct, so the result has to hold one
  // entry per key in the same order. Every node's key was put into distinct above, so the search
  // finds it.
  const std::vector<double> producing = Cls_OP().Get_Saldos_EmProducao(distinct);
  for (StockNode& n : out)
    n.in_production =
        producing[std::find(distinct.begin(), distinct.end(), n.product.key) - distinct.begin()];
  return out;
}

// If the order item has several sheets the newest wins; sheets without a date come last and the
// key settles ties. nullopt means it has none.
std::optional<OrderItemSheet> order_item_sheet(db::Connection& conn, const std::string& item) {
  db::Recordset rs = conn.open(
      "SELECT prmo_pkey, prmo_regi_date FROM Product_Mount WHERE prmo_seli_fkey = $1 ORDER BY"
      " prmo_regi_date DESC NULLS LAST, prmo_pkey LIMIT 1",
      {db::Value(item)});
  if (rs.EOF_()) return std::nullopt;
  return OrderItemSheet{core::trimmed(rs, 0), core::date_of(rs, 1)};
}

// An empty result stands for a blank memo as well as for an unknown product.
std::string alert_memo(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(prod_memo_alerta::text, '')) FROM Product WHERE prod_pkey = $1",
      {db::Value(vb::Trim(key))});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// Gives the raw prod_type text, the column in which '4' marks a component as inactive in
// kComponentColumns. Empty also covers an unknown product.
std::string product_state(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open("SELECT btrim(COALESCE(prod_type::text, '')) FROM Product WHERE prod_pkey = $1",
                {db::Value(vb::Trim(key))});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// Empty when the code is unknown or its description is blank.
std::string service_list_description(db::Connection& conn, const std::string& code) {
  db::Recordset rs = conn.open(
      "SELECT btrim(COALESCE(lisv_descricao::text, '')) FROM Lista_Servicos WHERE lisv_pkey = $1",
      {db::Value(vb::Trim(code))});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// Loads the product of a sheet back into the fields that save_sheet writes. The query drops the
// first two characters of the family key, since save_sheet stores company code plus family:
// "01ABC" comes back as "ABC", which needs a two-character company code. Of several associated
// products the first by key is shown. The sale and cost totals and the lead time are not filled
// here, so they must be set before the fields are saved.
std::optional<LoadedProduct> finished_product(db::Connection& conn, const std::string& sheet) {
  db::Recordset rs = conn.open(
      "SELECT p.prod_pkey, p.prod_bar__code, p.prod_desc, p.prod_desc_tecn, p.prod_desc_tecn_en,"
      " p.prod_desc_tecn_es, p.prod_tipr_fkey, substr(COALESCE(p.prod_fal3_fkey::text, ''), 3),"
      " p.prod_fisc_clas, p.prod_unit, p.prod_trib_situ, p.prod_trib_situ_a, p.prod_cstp_fkey,"
      " p.prod_cstc_fkey, p.prod_csti_fkey, p.prod_lisv_fkey, p.prod_aliquota_pis,"
      " p.prod_aliquota_cofins, p.prod_defa_tax1, p.prod_defa_tax2, p.prod_defa_tax3,"
      " p.prod_defa_tax1_base, (SELECT btrim(a.prod_bar__code::text) FROM Product_Similar s JOIN"
      " Product a ON a.prod_pkey = s.prsi_prod_simi_fkey WHERE s.prsi_prod_fkey = p.prod_pkey"
      " ORDER BY s.prsi_pkey LIMIT 1) FROM Product p WHERE p.prod_prmo_fkey = $1 ORDER BY"
      " p.prod_pkey LIMIT 1",
      {db::Value(sheet)});
  if (rs.EOF_()) return std::nullopt;
  LoadedProduct l;
  l.key = core::trimmed(rs, 0);
  l.code = core::trimmed(rs, 1);
  FinishedProduct& f = l.fields;
  f.description = core::trimmed(rs, 2);
  f.technical_pt = core::trimmed(rs, 3);
  f.technical_en = core::trimmed(rs, 4);
  f.technical_es = core::trimmed(rs, 5);
  f.type = core::trimmed(rs, 6);
  f.family = core::trimmed(rs, 7);
  f.fiscal_class = core::trimmed(rs, 8);
  f.unit = core::trimmed(rs, 9);
  f.situation = core::trimmed(rs, 10);
  f.origin = core::trimmed(rs, 11);
  f.pis = core::trimmed(rs, 12);
  f.cofins = core::trimmed(rs, 13);
  f.ipi = core::trimmed(rs, 14);
  f.service_list = core::trimmed(rs, 15);
  f.pis_rate = core::money_of(rs, 16);
  f.cofins_rate = core::money_of(rs, 17);
  f.icms = core::money_of(rs, 18);
  f.ipi_rate = core::money_of(rs, 19);
  f.iss = core::money_of(rs, 20);
  f.icms_base = core::money_of(rs, 21);
  f.associated = core::trimmed(rs, 22);
  return l;
}

// A blank sheet key creates sheet and product; otherwise both are updated. The order matters: the
// sheet row precedes its lines, the code is settled before the product is written, and logs and
// chosen values need the product key. The failure returns leave before tx.commit(), and the
// outcome tells why; two of them come after the lines were already written, so those writes depend
// on the transaction not being committed.
SheetSaved save_sheet(db::Connection& conn, const SheetSave& s) {
  SheetSaved r;
  Marn_Generic::TransactionScope tx(conn, kSaveName);
  const bool creating = vb::Trim(s.sheet).empty();
  std::string stored_code;
  if (creating) {
    // The key is drawn before the insert because the lines and the product row need it too.
    r.sheet = conn.open("SELECT NEWID()").Fields(0).Value().text_or_empty();
    conn.execute(
        "INSERT INTO Product_Mount (prmo_pkey, prmo_paco_fkey, prmo_regi_date, prmo_cuse_fkey,"
        " prmo_add__cust, prmo_memo, prmo_expo_date) VALUES ($1, NULL, GETDATE(), $2, 0, '',"
        " NULL)",
        {db::Value(r.sheet), db::Value(Session().UserKey)});
  } else {
    r.sheet = vb::Trim(s.sheet);
    // The product of the sheet is locked: two workstations saving it write one after the other.
    db::Recordset rs = conn.open(
        "SELECT btrim(prod_pkey), btrim(COALESCE(prod_bar__code::text, '')) FROM Product WHERE"
        " prod_prmo_fkey = $1 ORDER BY prod_pkey LIMIT 1 FOR UPDATE",
        {db::Value(r.sheet)});
    // A sheet that no product points to cannot be saved, since the product supplies the key and
    // the code used below.
    if (rs.EOF_()) {
      r.outcome = SheetOutcome::Missing;
      return r;
    }
    r.product = core::text_of(rs, 0);
    stored_code = core::text_of(rs, 1);
    // The sheet keeps the added cost and notes given it on the technical sheet screen.
    conn.execute(
        "UPDATE Product_Mount SET prmo_cuse_fkey = $2, prmo_expo_date = NULL WHERE prmo_pkey = $1",
        {db::Value(r.sheet), db::Value(Session().UserKey)});
  }
  write_lines(conn, r.sheet, s.lines);

  // A new code when the product is new or its prefix changed; the stored one stays otherwise.
  const std::string prefix = code_prefix(s.shown_code);
  // Only the prefix of the shown code counts, never its number. With "AB-00012" stored, a shown
  // "AB-99999" keeps "AB-00012", while "CD-00012" draws the next CD code. An empty prefix also
  // enters this branch, so that it is refused for new and existing sheets alike.
  const bool new_code = creating || prefix.empty() || prefix != code_prefix(stored_code);
  if (new_code) {
    if (prefix.empty()) {
      r.outcome = SheetOutcome::NoPrefix;
      return r;
    }
    // The codes of a prefix are taken under one lock, so two workstations never share one.
    core::lock_numbering(conn, "Product_Bar_Code:" + prefix);
    std::string code = next_product_code(conn, prefix);
    bool free = false;
    // The proposed code is checked against the whole Product table and moves up by one when taken:
    // 00013, 00014 and so on. After five taken codes the save gives up with NoFreeCode.
    for (int attempt = 0; attempt < 5 && !free; ++attempt) {
      free = conn.open("SELECT 1 FROM Product WHERE prod_bar__code = $1 LIMIT 1", {db::Value(code)})
                 .EOF_();
      if (!free) {
        // Skips the prefix and its hyphen, leaving only digits; the number is padded again because
        // the conversion drops the leading zeros.
        const std::string digits = code.substr(prefix.size() + 1);
        std::string next = std::to_string(std::stoll(digits) + 1);
        if (next.size() < 5) next.insert(0, 5 - next.size(), '0');
        code = prefix + "-" + next;
      }
    }
    if (!free) {
      r.outcome = SheetOutcome::NoFreeCode;
      return r;
    }
    r.code = code;
  } else {
    r.code = stored_code;
  }

  std::vector<db::Value> values = product_values(s.product, r.sheet);
  if (creating) {
    r.product = products::next_generated_product_key(conn);
    const std::string company = Session().CompanyCode;
    // These become $25 to $29 in the order of the columns named in the insert: key, company plus
    // family, factory, company, code.
    for (const std::string& v :
         {r.product, company + vb::Trim(s.product.family),
          Marn_Generic::GetSetting("PRODUCT_MOUNT_FACTORY"), company, r.code})
      values.push_back(db::Value(v));
    conn.execute(std::string("INSERT INTO Product (") + kProductColumns +
                     ", prod_pkey, prod_fal3_fkey, prod_fact_fkey, prod_ente, prod_bar__code,"
                     " prod_codigo_resumido, prod_code, prod_regi_date) VALUES (" +
                     kProductValues +
                     ", $25, $26, $27, $28, $29, dbo.Fc_VOQ_GetProd_Codigo_Resumido(), '0000',"
                     " GETDATE())",
                 values);
  } else {
    // Here $25 is the key and $26 the code, unlike in the insert. Family, factory and company are
    // not among the updated columns, so they stay as they were when the product was created.
    values.push_back(db::Value(r.product));
    values.push_back(db::Value(r.code));
    conn.execute(std::string("UPDATE Product SET (") + kProductColumns + ") = (" + kProductValues +
                     "), prod_bar__code = $26 WHERE prod_pkey = $25",
                 values);
  }
  // Runs once the product row is written, for new and existing products alike, with the associated
  // code trimmed and possibly empty.
  products::save_associated_product(conn, r.product, vb::Trim(s.product.associated),
                                    kRepairWarehouse, 1);
  // Both logs are written at every save, as the sheet's history of its totals.
  products::write_cost_logs(conn, {{r.product, s.product.cost_total}}, kSource, kSaveName);
  products::write_price_logs(conn, {{r.product, s.product.sale_total, 1}}, kSource, kSaveName);
  write_chosen(conn, r.product, s.chosen);
  // The link to an order item is recorded only when an existing sheet is saved; for a new one the
  // order item is ignored.
  if (!creating && !vb::Trim(s.order_item).empty())
    products::technical_sheet::record_order_item_sheet(conn, r.product, vb::Trim(s.order_item));
  // Comes last, so the sheet, lines, product, logs and chosen values take effect together.
  tx.commit();
  return r;
}

}  // namespace production::confection::intelligent
