/*
 * Reads and writes the technical sheets behind the confection and assembly wizards, from pick
 * lists and searches to the save. Two models meet here: the current sheet, where a flag marks the
 * base line, and an older composition in its own tables, which is read but not written and gives
 * way to a new sheet when its product is saved. load and load_assembly fill the same structure.
 * save checks that the product still stands on what was loaded, then writes the sheet, the
 * product, the logs and the customer data in one transaction.
 */
#include "production/confection/confection_store.h"

#include <cmath>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/pricing/product_keys.h"
#include "products/store/party_product_store.h"
#include "products/store/price_logs.h"
#include "products/technical_sheet/new_product_store.h"
#include "registers/customer/customer_price_store.h"

namespace production::confection {

namespace np = products::technical_sheet::new_product;

namespace {

// The logs' source and the save's name, by wizard.
const char* source_of(const Confection& c) {
  return c.assembly ? "Tela de Montagem" : "Tela Confeccção de Produtos";
}
// Also names the transaction that save opens, so the log rows and the transaction carry the same
// routine name.
const char* memo_of(const Confection& c) {
  return c.assembly ? "frmProduct_Mount.VoqSave()" : "frmProduct_Compose.VoqSave()";
}

// The query must return the key first and the text to show second. It takes no parameters, so it
// suits fixed lists.
std::vector<Entry> entries(db::Connection& conn, const char* sql) {
  std::vector<Entry> out;
  for (db::Recordset rs = conn.open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return out;
}
std::vector<Entry> converted(const std::vector<np::Entry>& in) {
  std::vector<Entry> out;
  for (const np::Entry& e : in) out.push_back({e.key, e.text});
  return out;
}

// A quantity as statement text, "." as the decimal mark, to the four decimals its column keeps.
std::string fmt_number(double value) { return vb::Currency::from_double(value).to_string(); }

// Null reads as zero. Where a missing value has to stay apart from zero, as with a line's centre,
// the caller tests for null first.
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

// The order here is the order product_info reads by position, so the two change together. The FROM
// and the join are included; a caller adds just its WHERE.
constexpr const char* kProductColumns =
    "p.prod_pkey, p.prod_bar__code, p.prod_desc, p.prod_unit, u.unme_desc, p.prod_buy__pric,"
    " p.prod_fal3_fkey, p.prod_fisc_clas, p.prod_trib_situ_a, p.prod_trib_situ, p.prod_cstp_fkey,"
    " p.prod_cstc_fkey, p.prod_csti_fkey, p.prod_fact_fkey FROM Product p LEFT JOIN Unit_Measure u"
    " ON u.unme_pkey = p.prod_unit";

// Needs a recordset standing on a row of kProductColumns; the callers test for an empty result
// beforehand.
ProductInfo product_info(const db::Recordset& rs) {
  ProductInfo p;
  p.key = core::trimmed(rs, 0);
  p.code = core::trimmed(rs, 1);
  p.description = core::trimmed(rs, 2);
  p.unit = core::trimmed(rs, 3);
  p.unit_description = core::trimmed(rs, 4);
  p.buy_price = core::money_of(rs, 5);
  p.family = core::trimmed(rs, 6);
  p.fiscal_class = core::trimmed(rs, 7);
  p.origin = core::trimmed(rs, 8);
  p.situation = core::trimmed(rs, 9);
  p.pis = core::trimmed(rs, 10);
  p.cofins = core::trimmed(rs, 11);
  p.ipi = core::trimmed(rs, 12);
  p.factory = core::trimmed(rs, 13);
  return p;
}

// The free stock of the main warehouse, joined to a query over products aliased `p`.
constexpr const char* kFreeStock =
    " LEFT JOIN (SELECT stoc_prod_fkey, SUM(stoc_actu_qty) AS free FROM Stock WHERE"
    " stoc_almx_fkey = '11111111-1111-1111-1111-111111111111' GROUP BY stoc_prod_fkey) s ON"
    " s.stoc_prod_fkey = p.prod_pkey";

// Appends the sheet's lines other than the base line. The assembly flag decides what the stored
// quantity means, and must match the kind of sheet, since the rows themselves do not tell. A line
// whose product is gone still loads, with an empty description.
void load_sheet_lines(db::Connection& conn, const std::string& sheet, Loaded& l,
                      bool assembly = false) {
  db::Recordset rs =
      conn.open(std::string("SELECT i.prmi_prod_fkey, p.prod_desc, i.prmi_composicao_orientacao,"
                            " i.prmi_composicao_centro, i.prmi_qty, i.prmi_size, i.prmi_unit_cust,"
                            " i.prmi_memo, COALESCE(s.free, 0) FROM Product_Mount_Iten i LEFT JOIN"
                            " Product p ON p.prod_pkey = i.prmi_prod_fkey") +
                    kFreeStock +
                    " WHERE i.prmi_prmo_fkey = $1 AND i.prmi_composicao_base = 0 ORDER BY"
                    " i.prmi_order NULLS LAST, i.prmi_pkey",
                {db::Value(sheet)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    Line line;
    line.product = core::trimmed(rs, 0);
    line.description = core::trimmed(rs, 1);
    line.orientation = vb::UCase(core::trimmed(rs, 2));
    // A null centre leaves the field unset, so "no centre" is not confused with a centre at 0.
    if (!rs.Fields(3).Value().is_null()) line.centre = number(rs, 3);
    const double qty = number(rs, 4);
    line.size = number(rs, 5);
    line.unit_cost = core::money_of(rs, 6);
    if (assembly) {
      // An assembly line holds its quantity; its size multiplies the cost.
      line.qty = qty;
      // A line of 3 with size 2 at 5.00 costs 30.00; without a size it costs 15.00.
      line.cost = vb::Currency::from_double(line.unit_cost.to_double() * qty *
                                            (line.size > 0 ? line.size : 1));
    } else {
      // Undoes what write_sheet does on saving: a stored total of 6 with size 1.5 shows as 4
      // pieces.
      line.qty = line.size > 0 ? qty / line.size : qty;
      // The cost uses the stored total and not the pieces, because the total already includes the
      // size: 6 at 10.00 is 60.00.
      line.cost = vb::Currency::from_double(line.unit_cost.to_double() * qty);
    }
    line.memo = core::text_of(rs, 7);
    line.free = number(rs, 8);
    l.lines.push_back(std::move(line));
  }
}

// The older tables keep pieces, so the quantity is shown as read and the size comes in just for
// the cost: 4 pieces of 1.5 at 10.00 make 60.00, the same as the equal line in a sheet.
void load_older_lines(db::Connection& conn, const std::string& older, Loaded& l) {
  db::Recordset rs = conn.open(
      std::string("SELECT i.prit_prod_fkey, p.prod_desc, i.prit_orient, i.prit_centro,"
                  " i.prit_qty, i.prit_size, i.prit_unit_cust, i.prit_memo, COALESCE(s.free, 0)"
                  " FROM Product_Composition_Iten i LEFT JOIN Product p ON p.prod_pkey ="
                  " i.prit_prod_fkey") +
          kFreeStock + " WHERE i.prit_prco_fkey = $1 ORDER BY i.prit_pkey",
      {db::Value(older)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    Line line;
    line.product = core::trimmed(rs, 0);
    line.description = core::trimmed(rs, 1);
    line.orientation = vb::UCase(core::trimmed(rs, 2));
    if (!rs.Fields(3).Value().is_null()) {
      // The centre is kept both as the stored text and as a number. Val reads the leading digits
      // and gives 0 for text without any, so the text is what shows what was really stored.
      line.centre_text = core::trimmed(rs, 3);
      line.centre = vb::Val(line.centre_text);
    }
    line.qty = number(rs, 4);
    line.size = number(rs, 5);
    line.unit_cost = core::money_of(rs, 6);
    line.cost = vb::Currency::from_double(line.unit_cost.to_double() * line.qty *
                                          (line.size > 0 ? line.size : 1));
    line.memo = core::text_of(rs, 7);
    line.free = number(rs, 8);
    l.lines.push_back(std::move(line));
  }
}

// Reads the product's own fields for the wizard. The descriptions come through left joins, so a
// family, fiscal class or unit that no longer exists leaves its description empty and the product
// still loads.
std::optional<ProductFields> product_fields(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT p.prod_tipr_fkey, p.prod_fal3_fkey, f.fal3_desc, p.prod_desc, p.prod_alia,"
      " p.prod_fisc_clas, c.clfi_desc, p.prod_unit, u.unme_desc, p.prod_trib_situ_a,"
      " p.prod_trib_situ, p.prod_cstp_fkey, p.prod_cstc_fkey, p.prod_csti_fkey,"
      " p.prod_defa_tax1, p.prod_defa_tax1_base, p.prod_defa_tax2, p.prod_aliquota_pis,"
      " p.prod_aliquota_cofins, p.prod_gain_perc, p.prod_gain_per2, p.prod_gain_per3,"
      " p.prod_gain_per4, p.prod_desc_tecn FROM Product p LEFT JOIN FamilyL3 f ON f.fal3_pkey ="
      " p.prod_fal3_fkey LEFT JOIN Classificacao_Fiscal c ON c.clfi_clas = p.prod_fisc_clas"
      " LEFT JOIN Unit_Measure u ON u.unme_pkey = p.prod_unit WHERE p.prod_pkey = $1",
      {db::Value(product)});
  if (rs.EOF_()) return std::nullopt;
  ProductFields f;
  f.type = core::trimmed(rs, 0);
  f.family = core::trimmed(rs, 1);
  f.family_description = core::trimmed(rs, 2);
  f.description = core::text_of(rs, 3);
  f.alias = core::text_of(rs, 4);
  f.fiscal_class = core::text_of(rs, 5);
  f.fiscal_description = core::trimmed(rs, 6);
  f.unit = core::text_of(rs, 7);
  f.unit_description = core::trimmed(rs, 8);
  f.origin = core::trimmed(rs, 9);
  f.situation = core::trimmed(rs, 10);
  f.pis = core::trimmed(rs, 11);
  f.cofins = core::trimmed(rs, 12);
  f.ipi = core::trimmed(rs, 13);
  f.icms = number(rs, 14);
  f.icms_base = number(rs, 15);
  f.ipi_rate = number(rs, 16);
  f.pis_rate = number(rs, 17);
  f.cofins_rate = number(rs, 18);
  // Columns 19 to 22 are the four gain percentages, in the order of the sale prices they belong
  // to; a column added before them shifts this start and the technical description at 23.
  for (int n = 0; n < 4; ++n) f.gain[n] = number(rs, 19 + n);
  f.technical = core::text_of(rs, 23);
  return f;
}

// Appends to the lists without clearing them, so it is called once on a fresh Loaded.
void load_customers(db::Connection& conn, const std::string& product, Loaded& l) {
  for (const registers::ProductCustomerPrice& p : registers::product_customer_prices(conn, product))
    l.prices.push_back({p.customer_key, p.alias, p.price});
  for (const products::PartyCodeRow& r :
       products::load_party_codes(conn, products::PartyKind::Customer, product, true))
    l.references.push_back({r.party_key, r.alias, r.code_mask, r.description});
}

// Keeps an empty choice out of key columns. In the updates the null also has a meaning of its own:
// COALESCE then keeps the value already stored.
db::Value text_or_null(const std::string& s) {
  return s.empty() ? db::Value::null() : db::Value(s);
}

// Writes the header and then replaces the lines as a whole. It opens no transaction, so it must
// run inside the caller's, or a failure after the delete would leave the sheet without lines.
void write_sheet(db::Connection& conn, const Confection& c, const std::string& sheet,
                 const std::string& base_product, bool new_header, const std::string& pattern) {
  // One list serves both statements, so $1 to $5 must mean the same in each. The update keeps the
  // stored schema when the pattern is null; the insert stores the null.
  const std::vector<db::Value> header{db::Value(sheet), text_or_null(pattern),
                                      db::Value(Session().UserKey), db::Value(c.expenses),
                                      db::Value(c.memo)};
  if (new_header)
    conn.execute(
        "INSERT INTO Product_Mount (prmo_pkey, prmo_paco_fkey, prmo_regi_date, prmo_cuse_fkey,"
        " prmo_add__cust, prmo_memo, prmo_expo_date) VALUES ($1, $2, GETDATE(), $3, $4, $5,"
        " NULL)",
        header);
  else
    conn.execute(
        "UPDATE Product_Mount SET prmo_paco_fkey = COALESCE($2, prmo_paco_fkey), prmo_regi_date"
        " = GETDATE(), prmo_cuse_fkey = $3, prmo_add__cust = $4, prmo_memo = $5, prmo_expo_date"
        " = NULL WHERE prmo_pkey = $1",
        header);
  // Lines are not matched with the old ones: each save gives them new keys, so nothing should hold
  // on to a line key across saves.
  conn.execute("DELETE FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1", {db::Value(sheet)});
  const Base& b = c.base;
  // The base line gets order 0 to stand before the inputs. Its stored length includes the splice:
  // 3 with a splice of 0.2 is kept as 3.2, with the 0.2 beside it so that load can take it off
  // again.
  if (!c.assembly)
    conn.execute(
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey,"
        " prmi_composicao_base, prmi_composicao_base_qty, prmi_size, prmi_composicao_base_compr,"
        " prmi_composicao_base_compr_emenda_embutida, prmi_cfcte_id, prmi_composicao_base_largr,"
        " prmi_qty, prmi_unit_cust, prmi_order) VALUES (NEWID(), $1, $2, 1, $3, 0, $4, $5, $6, $7,"
        " $8, $9, 0)",
        {db::Value(sheet), db::Value(base_product), db::Value(b.qty),
         db::Value(b.length + b.splice_length), db::Value(b.splice_length),
         b.splice ? db::Value(static_cast<std::int64_t>(*b.splice)) : db::Value::null(),
         db::Value(b.width), db::Value(b.total), db::Value(b.unit_cost)});
  // Seven parallel lists, one position per line. Each pass must add to all of them, even an empty
  // text, or the values of different lines would be mixed when the statement unpacks them.
  std::vector<std::string> products, orientations, centres, qtys, sizes, costs, memos;
  for (const Line& l : c.lines) {
    products.push_back(l.product);
    orientations.push_back(l.orientation);
    // A line without a centre travels as empty text, which the statement turns back into null
    // before the cast to numeric.
    centres.push_back(l.centre ? vb::Currency::from_double(*l.centre).to_string() : "");
    // A confection line with a size holds its total length: pieces times the size of one piece.
    qtys.push_back(fmt_number(!c.assembly && l.size > 0 ? l.qty * l.size : l.qty));
    sizes.push_back(fmt_number(l.size));
    costs.push_back(l.unit_cost.to_string());
    memos.push_back(l.memo);
  }
  // A sheet may have no inputs. The old lines are already deleted, so a confection is left with
  // its base line and an assembly with none.
  if (products.empty()) return;
  // The lists travel as texts split on character 31, so no field may contain it. The ordinality
  // counts from 1 and becomes prmi_order, which keeps the lines in the order of the screen when
  // they are loaded again.
  conn.execute(
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey,"
      " prmi_composicao_orientacao, prmi_composicao_centro, prmi_qty, prmi_size, prmi_unit_cust,"
      " prmi_memo, prmi_expo_date, prmi_order) SELECT NEWID(), $1, l.prod, NULLIF(l.orient, ''),"
      " NULLIF(l.centre, '')::numeric, l.qty::numeric, l.size::numeric, l.cost::numeric,"
      " l.memo, NULL, l.n FROM unnest(string_to_array($2, chr(31)), string_to_array($3, chr(31)),"
      " string_to_array($4, chr(31)), string_to_array($5, chr(31)), string_to_array($6,"
      " chr(31)), string_to_array($7, chr(31)), string_to_array($8, chr(31))) WITH ORDINALITY"
      " AS l(prod, orient, centre, qty, size, cost, memo, n)",
      {db::Value(sheet), db::Value(products::pack_list(products)),
       db::Value(products::pack_list(orientations)), db::Value(products::pack_list(centres)),
       db::Value(products::pack_list(qtys)), db::Value(products::pack_list(sizes)),
       db::Value(products::pack_list(costs)), db::Value(products::pack_list(memos))});
}

// The position of each value is its parameter number and must follow kCommonColumns, where gain
// and price alternate by level. The tax fields may arrive as list texts such as "41 - text", so
// just the leading characters that form the code are kept: 1 for the origin, 2 for the others.
std::vector<db::Value> product_values(const Confection& c, const std::string& technical) {
  // An assembly has no technical description: an altered one keeps its own.
  std::vector<db::Value> v{db::Value(vb::Trim(c.description)),
                           c.assembly ? db::Value::null() : db::Value(technical),
                           db::Value(vb::Trim(c.alias)),
                           db::Value(vb::Trim(c.unit)),
                           db::Value(c.gain[0]),
                           db::Value(c.price[0]),
                           db::Value(c.gain[1]),
                           db::Value(c.price[1]),
                           db::Value(c.gain[2]),
                           db::Value(c.price[2]),
                           db::Value(c.gain[3]),
                           db::Value(c.price[3]),
                           db::Value(c.final_cost),
                           db::Value(c.icms),
                           db::Value(c.ipi_rate),
                           db::Value(c.icms_base),
                           db::Value(c.pis_rate),
                           db::Value(c.cofins_rate),
                           db::Value(Session().UserKey),
                           db::Value(vb::Left(c.origin, 1)),
                           db::Value(vb::Left(c.situation, 2)),
                           db::Value(vb::Left(c.pis, 2)),
                           db::Value(vb::Left(c.cofins, 2)),
                           text_or_null(vb::Left(c.ipi, 2)),
                           db::Value(vb::Trim(c.fiscal_class)),
                           text_or_null(vb::Left(c.type, 5))};
  // Exactly 26 values leave here. save appends its own from $27 on, so a value added above moves
  // those numbers in both of its statements.
  return v;
}

// The columns both modes write, $1 to $26 of product_values.
constexpr const char* kCommonColumns =
    "prod_desc, prod_desc_tecn, prod_alia, prod_unit, prod_gain_perc, prod_sell_price,"
    " prod_gain_per2, prod_sell_pric2, prod_gain_per3, prod_sell_pric3, prod_gain_per4,"
    " prod_sell_pric4, prod_buy__pric, prod_defa_tax1, prod_defa_tax2, prod_defa_tax1_base,"
    " prod_aliquota_pis, prod_aliquota_cofins, prod_cuse_fkey, prod_trib_situ_a, prod_trib_situ,"
    " prod_cstp_fkey, prod_cstc_fkey, prod_csti_fkey, prod_fisc_clas, prod_tipr_fkey";

// The replacement cost and the four sale prices are logged on every save, changed or not: the
// logs show each confection save with the values it stood on.
void write_logs(db::Connection& conn, const Confection& c, const std::string& product) {
  const std::vector<products::CostLogRow> costs = {{product, c.final_cost}};
  std::vector<products::PriceLogRow> prices;
  // Price levels are logged from 1 to 4, while the array counts from 0.
  for (int n = 0; n < 4; ++n) prices.push_back({product, c.price[n], n + 1});
  products::write_cost_logs(conn, costs, source_of(c), memo_of(c));
  products::write_price_logs(conn, prices, source_of(c), memo_of(c));
}

}  // namespace

// The texts of the tax lists start with the code itself, which product_values relies on when it
// cuts the code out of the chosen text.
Lists lists(db::Connection& conn) {
  Lists l;
  l.code_patterns = converted(np::code_patterns(conn));
  l.product_types = converted(np::product_types(conn));
  l.origins = converted(np::tax_origins(conn));
  l.situations = entries(conn,
                         "SELECT sitr_code, COALESCE(sitr_code, '') || ' - ' ||"
                         " COALESCE(btrim(sitr_desc), '') FROM Situacao_Tributaria ORDER BY"
                         " sitr_code");
  l.pis = entries(conn,
                  "SELECT cstp_pkey, cstp_pkey || ' - ' || COALESCE(cstp_descricao, '') FROM"
                  " Situacao_Tributaria_PIS ORDER BY cstp_pkey");
  l.cofins = entries(conn,
                     "SELECT cstc_pkey, cstc_pkey || ' - ' || COALESCE(cstc_descricao, '') FROM"
                     " Situacao_Tributaria_COFINS ORDER BY cstc_pkey");
  l.ipi = entries(conn,
                  "SELECT csti_pkey, csti_pkey || ' - ' || COALESCE(csti_descricao, '') FROM"
                  " Situacao_Tributaria_IPI ORDER BY csti_pkey");
  // The group goes before the name when there is one, as in "group - name"; a blank group leaves
  // the name alone. The key is cast to text because an entry holds texts.
  l.splices = entries(conn,
                      "SELECT cfcte_id::text, CASE WHEN btrim(COALESCE(cfcte_grupo, '')) = ''"
                      " THEN cfcte_nome ELSE cfcte_grupo || ' - ' || cfcte_nome END FROM"
                      " Confeccao_Tipo_Emenda ORDER BY cfcte_grupo, cfcte_nome, cfcte_id");
  return l;
}

namespace {

// The products whose code or description begins with the text, with the count of their sheets'
// base lines, kept by `kept` (a condition over p and b.n).
std::vector<Found> search_where(db::Connection& conn, const std::string& text, bool by_code,
                                const char* kept) {
  const std::string column = by_code ? "p.prod_bar__code" : "p.prod_desc";
  db::Recordset rs = conn.open(
      "SELECT p.prod_bar__code, p.prod_desc, p.prod_prmo_fkey, p.prod_prco_fkey, p.prod_pkey,"
      " b.n FROM Product p CROSS JOIN LATERAL (SELECT count(*) AS n FROM Product_Mount_Iten i"
      " WHERE i.prmi_prmo_fkey = p.prod_prmo_fkey AND i.prmi_composicao_base = 1) b WHERE " +
          column + " LIKE $1 || '%' AND " + kept + " ORDER BY " + column + ", p.prod_pkey",
      {db::Value(text)});
  // The last field is true when no base line was counted, which covers an assembly sheet and also
  // a product that has just an older composition.
  std::vector<Found> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), core::text_of(rs, 4),
                   rs.Fields(5).Value().to_long() == 0});
  return out;
}

}  // namespace

// Confections: an older composition, or a sheet with a base line. The brackets matter, because the
// condition is joined by AND to the text match.
std::vector<Found> search(db::Connection& conn, const std::string& text, bool by_code) {
  return search_where(conn, text, by_code, "(p.prod_prco_fkey IS NOT NULL OR b.n > 0)");
}

// A product with an older composition and a sheet without a base line meets both conditions, so it
// is found by this search and by the confection one.
std::vector<Found> search_assembled(db::Connection& conn, const std::string& text, bool by_code) {
  return search_where(conn, text, by_code, "p.prod_prmo_fkey IS NOT NULL AND b.n = 0");
}

// Returns nothing when the header is missing, but a header without lines still loads. With an
// empty product the sheet comes alone, without customers or product fields.
std::optional<Loaded> load_assembly(db::Connection& conn, const std::string& sheet,
                                    const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT prmo_memo, prmo_add__cust, prmo_paco_fkey FROM Product_Mount WHERE prmo_pkey = $1",
      {db::Value(sheet)});
  if (rs.EOF_()) return std::nullopt;
  Loaded l;
  l.memo = core::text_of(rs, 0);
  l.expenses = core::money_of(rs, 1);
  l.pattern_key = core::trimmed(rs, 2);
  load_sheet_lines(conn, sheet, l, true);
  if (!product.empty()) {
    load_customers(conn, product, l);
    // A product that is not found leaves this unset and the sheet is still returned.
    l.product = product_fields(conn, product);
  }
  return l;
}

// A blank code ends here before the query, so it cannot match a product whose code is blank. For a
// code held by several products the lowest key is taken.
std::optional<ProductInfo> product_by_code(db::Connection& conn, const std::string& code) {
  if (vb::Trim(code).empty()) return std::nullopt;
  db::Recordset rs = conn.open(std::string("SELECT ") + kProductColumns +
                                   " WHERE p.prod_bar__code = $1 ORDER BY p.prod_pkey LIMIT 1",
                               {db::Value(vb::Trim(code))});
  if (rs.EOF_()) return std::nullopt;
  return product_info(rs);
}

std::optional<ProductInfo> product_by_key(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(std::string("SELECT ") + kProductColumns + " WHERE p.prod_pkey = $1",
                               {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return product_info(rs);
}

// The third value is the length the splice adds to the base.
std::optional<Splice> splice(db::Connection& conn, long id) {
  db::Recordset rs = conn.open(
      "SELECT cfcte_sigla, cfcte_descricao, cfcte_adicao_comprimento FROM Confeccao_Tipo_Emenda"
      " WHERE cfcte_id = $1",
      {db::Value(static_cast<std::int64_t>(id))});
  if (rs.EOF_()) return std::nullopt;
  return Splice{core::text_of(rs, 0), core::text_of(rs, 1), number(rs, 2)};
}

// None means there is no such customer; an empty text means the customer exists without an alias.
std::optional<std::string> customer_alias(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(btrim(cust_alia), '') FROM Customer WHERE"
      " cust_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

bool factory_exists(db::Connection& conn, const std::string& key) {
  return np::describe(conn, np::Register::Factory, key).has_value();
}

std::string describe(db::Connection& conn, Register what, const std::string& code) {
  switch (what) {
    case Register::Family:
      // Family keys carry the company code in front, so it is added to what was typed, just as
      // save does when it stores the family. The other registers are looked up by the code alone.
      return np::describe(conn, np::Register::Family, Session().CompanyCode + vb::Trim(code))
          .value_or("");
    case Register::FiscalClass:
      return np::describe(conn, np::Register::FiscalClass, code).value_or("");
    case Register::Unit:
      return np::describe(conn, np::Register::Unit, code).value_or("");
  }
  return {};
}

// A zero or missing dimension counts as 1, but a negative one makes the base cost 0. Base at
// 10.00, quantity 2, length 3 and no width: 60.00. Items of 4 pieces of 0.5 at 6.00 add 12.00 and
// an added cost of 5.00 gives 77.00. Costs are the products' current ones and not those kept on
// the lines; an item whose product is gone adds nothing.
vb::Currency older_composition_cost(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT round(COALESCE(b.prod_buy__pric, 0) * CASE WHEN c.prco_base_larg < 0 OR"
      " c.prco_base_comp < 0 THEN 0 ELSE COALESCE(c.prco_base_qty, 0) * CASE WHEN"
      " c.prco_base_larg > 0 THEN c.prco_base_larg ELSE 1 END * CASE WHEN c.prco_base_comp > 0"
      " THEN c.prco_base_comp ELSE 1 END END, 4) + COALESCE((SELECT SUM(COALESCE(i.prit_qty, 0)"
      " * CASE WHEN i.prit_size > 0 THEN i.prit_size ELSE 1 END * COALESCE(x.prod_buy__pric, 0))"
      " FROM Product_Composition_Iten i JOIN Product x ON x.prod_pkey = i.prit_prod_fkey WHERE"
      " i.prit_prco_fkey = c.prco_pkey), 0) + COALESCE(c.prco_add__cust, 0) FROM Product p JOIN"
      " Product_Composition c ON c.prco_pkey = p.prod_prco_fkey LEFT JOIN Product b ON"
      " b.prod_pkey = c.prco_prod_fkey WHERE p.prod_pkey = $1",
      {db::Value(product)});
  return rs.EOF_() ? vb::Currency() : core::money_of(rs, 0);
}

double free_stock(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(SUM(stoc_actu_qty), 0) FROM Stock WHERE stoc_prod_fkey = $1 AND"
      " stoc_almx_fkey = $2",
      {db::Value(product), db::Value(kMainWarehouse)});
  // SUM without grouping returns one row even when there is no stock, so no test for an empty
  // result is needed.
  return number(rs, 0);
}

// A key in older decides the source, and the sheet is then not read. The main query joins the base
// line, so an assembly sheet gives no result here and is loaded through load_assembly.
std::optional<Loaded> load(db::Connection& conn, const std::string& sheet, const std::string& older,
                           const std::string& product) {
  Loaded l;
  // Both queries return the same nine columns in the same order, so the code below reads either.
  // The older model has no splice: it supplies 0 for its length and null for its type.
  db::Recordset rs = older.empty()
                         ? conn.open(
                               "SELECT i.prmi_prod_fkey, i.prmi_composicao_base_qty,"
                               " i.prmi_composicao_base_compr,"
                               " i.prmi_composicao_base_compr_emenda_embutida,"
                               " i.prmi_composicao_base_largr, i.prmi_cfcte_id, m.prmo_memo,"
                               " m.prmo_add__cust, m.prmo_paco_fkey FROM Product_Mount m JOIN"
                               " Product_Mount_Iten i ON m.prmo_pkey = i.prmi_prmo_fkey AND"
                               " i.prmi_composicao_base = 1 WHERE m.prmo_pkey = $1 ORDER BY"
                               " i.prmi_pkey LIMIT 1",
                               {db::Value(sheet)})
                         : conn.open(
                               "SELECT prco_prod_fkey, prco_base_qty, prco_base_comp, 0,"
                               " prco_base_larg, NULL, prco_memo, prco_add__cust, prco_paco_fkey"
                               " FROM Product_Composition WHERE prco_pkey = $1",
                               {db::Value(older)});
  if (rs.EOF_()) return std::nullopt;
  Base& b = l.base;
  b.product = core::trimmed(rs, 0);
  b.qty = number(rs, 1);
  const double total_length = number(rs, 2);
  b.splice_length = number(rs, 3);
  // The stored length includes the splice, so 3.2 with a splice of 0.2 is shown as 3. Without this
  // the length would grow by the splice on each load and save.
  b.length = b.splice_length > 0 ? total_length - b.splice_length : total_length;
  b.width = number(rs, 4);
  if (!rs.Fields(5).Value().is_null()) b.splice = rs.Fields(5).Value().to_long();
  l.memo = core::text_of(rs, 6);
  l.expenses = core::money_of(rs, 7);
  l.pattern_key = core::trimmed(rs, 8);
  // A base product that no longer exists leaves base_product empty; the rest of the sheet still
  // loads, with the key in the base.
  if (std::optional<ProductInfo> p = product_by_key(conn, b.product)) l.base_product = *p;
  if (older.empty())
    load_sheet_lines(conn, sheet, l);
  else
    load_older_lines(conn, older, l);
  if (!product.empty()) {
    load_customers(conn, product, l);
    l.product = product_fields(conn, product);
    // The older model kept no technical description for the wizard.
    if (l.product && !older.empty()) l.product->technical.clear();
  }
  return l;
}

// The order matters: the product is locked and checked, the base resolved, the sheet written so
// the product can point to it, and logs and customer data follow once the product key is known.
// The commit is the last step, and the earlier returns come before it.
SaveResult save(db::Connection& conn, const Confection& c) {
  SaveResult r;
  Marn_Generic::TransactionScope tx(conn, memo_of(c));
  const std::string company = Session().CompanyCode;
  // True for an altered product that still stands on the older composition: it gets a new sheet,
  // and the link to the older one is cleared.
  const bool moving = !c.creating && !c.older.empty();
  if (!c.creating) {
    // The product is locked for the save; a workstation that moved it meanwhile wins.
    db::Recordset rs = conn.open(
        "SELECT COALESCE(prod_prmo_fkey, ''), COALESCE(prod_prco_fkey, '') FROM Product WHERE"
        " prod_pkey = $1 FOR UPDATE",
        {db::Value(c.product)});
    if (rs.EOF_()) {
      r.outcome = SaveOutcome::Missing;
      return r;
    }
    // When moving, the product must still hold the older key that was loaded. Otherwise it must
    // hold the same sheet and no older key. An empty text stands for null on both sides of the
    // comparison.
    const bool same = moving ? core::text_of(rs, 1) == c.older
                             : core::text_of(rs, 0) == c.sheet && core::text_of(rs, 1).empty();
    if (!same) {
      r.outcome = SaveOutcome::Changed;
      return r;
    }
    r.product = c.product;
  }
  // An assembly has no base, so an empty product stands in to pass the test below; write_sheet
  // does not use its key, since it skips the base line. For a confection an unknown or blank base
  // code ends the save.
  const std::optional<ProductInfo> base =
      c.assembly ? std::optional<ProductInfo>(ProductInfo{}) : product_by_code(conn, c.base_code);
  if (!base) {
    r.outcome = SaveOutcome::NoBase;
    return r;
  }
  const bool new_header = c.creating || moving;
  // A new sheet takes its key from the database before the insert, because the lines and the
  // product need it as well. Altering a sheet reuses the key, so other references to it still
  // hold.
  r.sheet = new_header ? conn.open("SELECT NEWID()").Fields(0).Value().text_or_empty() : c.sheet;
  // An assembly keeps the schema its sheet was created with.
  const std::string pattern = vb::Trim(c.pattern).empty() || (c.assembly && !new_header)
                                  ? std::string()
                                  : company + vb::Left(c.pattern, 3);
  // The schema is empty for an altered assembly or when none was chosen, and the update then
  // leaves the stored one alone.
  write_sheet(conn, c, r.sheet, base->key, new_header, pattern);

  std::string technical = vb::Trim(c.technical);
  // The splice's description is added just on creation. An altered product already has it in its
  // text, and adding it again would repeat it on each save.
  if (c.creating && c.base.splice)
    if (std::optional<Splice> s = splice(conn, *c.base.splice)) technical += " - " + s->description;
  std::vector<db::Value> values = product_values(c, technical);
  // Used when creating or moving; a plain alteration leaves the product's factory as it is.
  const std::string factory = Marn_Generic::GetSetting("PRODUCT_MOUNT_FACTORY");
  if (c.creating) {
    r.product = products::next_generated_product_key(conn);
    // Codes of a schema are taken under one lock, so two workstations never get one code.
    core::lock_numbering(conn, "Product_Code_Schema");
    // The code has to be read after the lock is taken and while it is held, since a code read
    // earlier could be taken by another save before the insert.
    const np::CodePreview code = np::preview_code(conn, c.pattern);
    if (!code.free) {
      // By now the new sheet has been written, so it is rolled back with the rest and no sheet is
      // left without a product.
      tx.rollback();
      r.outcome = SaveOutcome::NoFreeCode;
      return r;
    }
    r.code = vb::Trim(code.code);
    // These become $27 to $32, in the order of the extra columns in the insert; the next value is
    // $33.
    for (const std::string& v :
         {r.product, company + vb::Trim(c.family), factory, company, r.sheet, r.code})
      values.push_back(db::Value(v));
    // An empty setting is stored as null, not as an empty text.
    const std::string ipi_frame = Marn_Generic::GetSetting("CAD_PROD_DEFA_CENQU_IPI");
    values.push_back(text_or_null(ipi_frame));
    // The 26 common columns come first, then the seven appended ones, then those filled by fixed
    // values and functions. A new parameter goes before the fixed part, with its column in the
    // same place.
    conn.execute(
        std::string("INSERT INTO Product (") + kCommonColumns +
            ", prod_pkey, prod_fal3_fkey, prod_fact_fkey, prod_ente, prod_prmo_fkey,"
            " prod_bar__code, prod_spcei_id, prod_codigo_resumido, prod_code, prod_regi_date,"
            " prod_upda_date, prod_spti_fkey, prod_disc, prod_min__qty, prod_max__qty,"
            " prod_defa_tax3, prod_defa_tax2_base, prod_defa_tax3_base, prod_list_pric,"
            " prod_list_disc, prod_last_fiin_cust, prod_jo12, prod_type, prod_expo_date,"
            " prod_comp_nomi, prod_larg_nomi) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10,"
            " $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24, $25, $26,"
            " $27, $28, $29, $30, $31, $32, $33, dbo.Fc_VOQ_GetProd_Codigo_Resumido(), '0000',"
            " GETDATE(), GETDATE(), '04', 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, '2', NULL, 0, 0)",
        values);
  } else {
    // An altered product keeps its discount, stock limits, list price and state; only what the
    // wizard shows is written.
    values.push_back(db::Value(c.product));
    // $27 is the product key for the WHERE, added at the end because $1 to $26 are already taken.
    // A null technical description, as an assembly sends, or a null product type keeps what the
    // product has.
    std::string sql =
        "UPDATE Product SET (" + std::string(kCommonColumns) +
        ") = ($1, COALESCE($2, prod_desc_tecn), $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, "
        "$14, $15, $16, $17, $18,"
        " $19, $20, $21, $22, $23, $24, $25, COALESCE($26, prod_tipr_fkey)), prod_upda_date ="
        " GETDATE(), prod_expo_date = NULL";
    // The values must be added in this order to become $28, $29 and $30. Clearing prod_prco_fkey
    // is what completes the move: from then on the product is loaded from its sheet, and a second
    // save from an old screen is turned away as changed.
    if (moving) {
      values.push_back(db::Value(company + vb::Trim(c.family)));
      values.push_back(db::Value(factory));
      values.push_back(db::Value(r.sheet));
      sql +=
          ", prod_fal3_fkey = $28, prod_fact_fkey = $29, prod_code = '0000', prod_regi_date ="
          " GETDATE(), prod_prmo_fkey = $30, prod_prco_fkey = NULL";
    }
    conn.execute(sql + " WHERE prod_pkey = $27", values);
  }
  // Written after the product, because a new one has no key until the branch above has run; being
  // inside the transaction, the logs go if the save does.
  write_logs(conn, c, r.product);
  std::vector<registers::ProductCustomerPrice> prices;
  for (const CustomerPrice& p : c.prices) prices.push_back({p.customer, p.alias, p.price});
  // The full list is passed, not the changes, so a customer taken off in the wizard is simply not
  // in it.
  registers::replace_product_customer_prices(conn, r.product, prices, Session().UserKey);
  std::vector<products::PartyCodeRow> references;
  for (const CustomerReference& x : c.references) {
    products::PartyCodeRow row;
    // The alias is left unset: it is shown on loading but is not part of what the wizard saves for
    // a reference.
    row.party_key = x.customer;
    row.code_mask = x.reference;
    row.description = vb::Trim(x.description);
    references.push_back(row);
  }
  products::save_party_codes(conn, products::PartyKind::Customer, r.product, references);
  // The outcome has kept its initial value up to here; the branches that fail set their own and
  // return earlier. The code is filled in just for a created product.
  tx.commit();
  return r;
}

}  // namespace production::confection
