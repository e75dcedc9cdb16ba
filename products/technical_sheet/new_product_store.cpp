/*
 * Reads and writes what is needed to create or change an assembled product together with its sheet
 * header. The choice lists share one helper, and a product loaded for changes comes back in the
 * same Fields type that the save takes. The save runs in one transaction: it finds or numbers the
 * product, makes the sheet header or updates its flag, and writes the product row last, since that
 * row carries the sheet's key. A save that cannot go on returns before the commit.
 */
#include "products/technical_sheet/new_product_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/services/stock_services.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "products/pricing/product_keys.h"
#include "products/technical_sheet/sheet_store.h"

namespace products::technical_sheet::new_product {

namespace {

// A statement given here must select the key first and the label second; the rows keep the
// statement's order.
std::vector<Entry> entries(db::Connection& conn, const char* sql) {
  std::vector<Entry> out;
  for (db::Recordset rs = conn.open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return out;
}

}  // namespace

// Asks the numbering service again while the code it gave already belongs to a product. After five
// taken codes the last one tried is returned with `free` still false, so callers must test `free`
// before they use the code.
CodePreview preview_code(db::Connection& conn, const std::string& pattern) {
  CodePreview p;
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::string desc, alia;
    p.code = core::require_stock_service(core::stock_services().next_product_code,
                                         "O código do padrão de produto")(
        Session().CompanyCode + vb::Left(pattern, 3), desc, alia);
    // Case and trailing spaces do not count, so "ab1" is taken when "AB1 " exists.
    if (conn.open("SELECT 1 FROM Product WHERE rtrim(prod_bar__code)::citext = rtrim($1)::citext",
                  {db::Value(p.code)})
            .EOF_()) {
      p.free = true;
      return p;
    }
  }
  return p;
}

std::vector<Entry> code_patterns(db::Connection& conn) {
  // Joining a null with || would make the whole label null, hence the COALESCE around its parts.
  return entries(conn,
                 "SELECT paco_code, COALESCE(paco_code, '') || ' - ' || COALESCE(paco_desc, '')"
                 " FROM Product_Code_Schema ORDER BY paco_code, paco_pkey");
}
std::vector<Entry> product_types(db::Connection& conn) {
  return entries(conn,
                 "SELECT tipr_code, btrim(tipr_code) || ' - ' || COALESCE(btrim(tipr_desc), '')"
                 " FROM Product_Type ORDER BY tipr_code");
}
std::vector<Entry> tax_situations(db::Connection& conn) {
  return entries(conn,
                 "SELECT sitr_code, COALESCE(sitr_code, '') || ' - ' ||"
                 " COALESCE(btrim(sitr_desc), '') FROM Situacao_Tributaria ORDER BY sitr_pkey,"
                 " sitr_code");
}
std::vector<Entry> tax_origins(db::Connection& conn) {
  return entries(conn,
                 "SELECT stra_pkey, stra_pkey || ' - ' || COALESCE(btrim(stra_desc), '')"
                 " FROM Situacao_Tributaria_A ORDER BY stra_pkey");
}

// The numeric value of `what` picks the statement, so kSql must keep the order of Register's
// enumerators: a new register needs its statement at the same position. A blank key gives none
// without a query.
std::optional<std::string> describe(db::Connection& conn, Register what, const std::string& key) {
  static constexpr const char* kSql[] = {
      "SELECT fact_desc FROM Factory WHERE fact_pkey = $1",
      "SELECT clfi_desc FROM Classificacao_Fiscal WHERE clfi_clas = $1",
      "SELECT unme_desc FROM Unit_Measure WHERE unme_pkey = $1",
      "SELECT fal3_desc FROM FamilyL3 WHERE fal3_pkey = $1"};
  if (vb::Trim(key).empty()) return std::nullopt;
  db::Recordset rs = conn.open(kSql[static_cast<int>(what)], {db::Value(vb::Trim(key))});
  if (rs.EOF_()) return std::nullopt;
  return core::trimmed(rs, 0);
}

// Columns are read by position, so one inserted in the middle of the SELECT shifts the numbers
// below. `fields.pattern` and `fields.phantom` are not filled; the flag comes back in
// `Loaded::phantom`.
std::optional<Loaded> load(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT p.prod_bar__code, p.prod_desc, p.prod_desc_tecn, p.prod_fal3_fkey,"
      " p.prod_fisc_clas, p.prod_tipr_fkey, p.prod_fact_fkey, p.prod_unit, p.prod_trib_situ_a,"
      " p.prod_trib_situ, COALESCE(p.prod_defa_tax1, 0), COALESCE(p.prod_defa_tax1_base, 0),"
      " COALESCE(p.prod_defa_tax2, 0), m.prmo_use_child FROM Product p LEFT JOIN Product_Mount m"
      " ON m.prmo_pkey = p.prod_prmo_fkey WHERE p.prod_pkey = $1",
      {db::Value(product)});
  if (rs.EOF_()) return std::nullopt;
  Loaded l;
  l.code = core::trimmed(rs, 0);
  Fields& f = l.fields;
  f.description = core::trimmed(rs, 1);
  f.technical = core::trimmed(rs, 2);
  f.family = core::trimmed(rs, 3);
  f.fiscal_class = core::trimmed(rs, 4);
  f.type = core::trimmed(rs, 5);
  f.factory = core::trimmed(rs, 6);
  f.unit = core::trimmed(rs, 7);
  f.origin = core::trimmed(rs, 8);
  f.situation = core::trimmed(rs, 9);
  f.icms = rs.Fields(10).Value().to_double();
  f.icms_base = rs.Fields(11).Value().to_double();
  f.ipi = rs.Fields(12).Value().to_double();
  // The LEFT JOIN gives a null here when the product has no sheet, which leaves the flag without a
  // value instead of false.
  if (!rs.Fields(13).Value().is_null()) l.phantom = core::flag(rs, 13);
  return l;
}

SaveResult save(db::Connection& conn, const std::string& product, const Fields& f) {
  SaveResult r;
  Marn_Generic::TransactionScope tx(conn, "frmProduct_FichaTecnica_Novo.VoqSave()");
  const bool creating = product.empty();
  std::string sheet;
  if (!creating) {
    // FOR UPDATE holds the product row until the transaction ends, so another save cannot change
    // the sheet key between this read and its use below.
    db::Recordset rs = conn.open(
        "SELECT prod_bar__code, COALESCE(prod_prmo_fkey, '') FROM Product WHERE prod_pkey = $1"
        " FOR UPDATE",
        {db::Value(product)});
    if (rs.EOF_()) {
      r.outcome = SaveOutcome::Missing;
      return r;
    }
    r.code = core::trimmed(rs, 0);
    sheet = core::trimmed(rs, 1);
    r.key = product;
  } else {
    r.key = products::next_generated_product_key(conn);
    // Codes of a pattern are taken under one lock, so two workstations never get one code.
    core::lock_numbering(conn, "Product_Code_Schema");
    // A code previewed earlier was not reserved, so it is worked out again under the lock. r.code
    // may differ from that preview and is the one stored.
    const CodePreview code = preview_code(conn, f.pattern);
    r.code = code.code;
    if (!code.free) {
      r.outcome = SaveOutcome::NoFreeCode;
      return r;
    }
  }
  // A product being changed can lack a sheet too. It then gets a header here, and the update below
  // links it through prod_prmo_fkey.
  const bool new_sheet = creating || sheet.empty();
  if (new_sheet) {
    sheet = generate_header(conn, f.phantom);
    if (creating && !f.pattern.empty())
      conn.execute(
          "UPDATE Product_Mount SET prmo_paco_fkey = $2, prmo_memo = '' WHERE"
          " prmo_pkey = $1",
          {db::Value(sheet), db::Value(Session().CompanyCode + vb::Left(f.pattern, 3))});
  } else {
    set_phantom(conn, sheet, f.phantom);
  }
  // The order is that of $1 to $14 in both statements below. The description is used twice, whole
  // as prod_desc and cut to 80 characters as prod_alia, and an empty type is stored as null.
  const std::vector<db::Value> common{
      db::Value(vb::Trim(f.description)),
      db::Value(vb::Left(vb::Trim(f.technical), 4000)),
      db::Value(vb::Left(vb::Trim(f.description), 80)),
      db::Value(vb::Trim(f.unit)),
      db::Value(f.icms),
      db::Value(f.ipi),
      db::Value(f.icms_base),
      db::Value(vb::Left(f.origin, 1)),
      db::Value(vb::Left(f.situation, 2)),
      db::Value(vb::Trim(f.fiscal_class)),
      db::Value(sheet),
      db::Value(Session().UserKey),
      f.type.empty() ? db::Value::null() : db::Value(vb::Left(f.type, 5)),
      db::Value(r.key)};
  if (creating) {
    // The insert needs four more values, $15 to $18: code, family, factory and company. The update
    // does not name these columns, so they stay as stored.
    std::vector<db::Value> params = common;
    for (const std::string& v : {r.code, f.family, f.factory, Session().CompanyCode})
      params.push_back(db::Value(v));
    conn.execute(
        "INSERT INTO Product (prod_desc, prod_desc_tecn, prod_alia, prod_unit, prod_defa_tax1,"
        " prod_defa_tax2, prod_defa_tax1_base, prod_trib_situ_a, prod_trib_situ, prod_fisc_clas,"
        " prod_prmo_fkey, prod_cuse_fkey, prod_tipr_fkey, prod_pkey, prod_bar__code,"
        " prod_fal3_fkey, prod_fact_fkey, prod_ente, prod_codigo_resumido, prod_code,"
        " prod_regi_date, prod_upda_date, prod_disc, prod_gain_perc, prod_sell_price,"
        " prod_gain_per2, prod_sell_pric2, prod_gain_per3, prod_sell_pric3, prod_gain_per4,"
        " prod_sell_pric4, prod_buy__pric, prod_min__qty, prod_max__qty, prod_defa_tax3,"
        " prod_defa_tax2_base, prod_defa_tax3_base, prod_list_pric, prod_list_disc,"
        " prod_last_fiin_cust, prod_jo12, prod_type, prod_comp_nomi, prod_larg_nomi)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17,"
        " $18, dbo.Fc_VOQ_GetProd_Codigo_Resumido(), '0000', GETDATE(), GETDATE(), 0, 0, 0, 0,"
        " 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, '2', 0, 0)",
        params);
  } else {
    conn.execute(
        "UPDATE Product SET prod_desc = $1, prod_desc_tecn = $2, prod_alia = $3, prod_unit = $4,"
        " prod_defa_tax1 = $5, prod_defa_tax2 = $6, prod_defa_tax1_base = $7,"
        " prod_trib_situ_a = $8, prod_trib_situ = $9, prod_fisc_clas = $10,"
        " prod_prmo_fkey = $11, prod_cuse_fkey = $12, prod_tipr_fkey = $13,"
        " prod_upda_date = GETDATE() WHERE prod_pkey = $14",
        common);
  }
  tx.commit();
  return r;
}

}  // namespace products::technical_sheet::new_product
