#include "sales/direct_sale/direct_sale_store.h"

#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "platform/vb/strings.h"

namespace sales::direct_sale {
namespace {

db::Value text_or_null(const std::string& v) {
  return v.empty() ? db::Value::null() : db::Value(v);
}

double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

std::vector<ListEntry> entries(db::Connection& conn, const char* sql) {
  std::vector<ListEntry> out;
  for (db::Recordset rs = conn.open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1)});
  return out;
}

std::optional<Party> party(db::Connection& conn, const char* sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Party{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

}  // namespace

void ensure_family(db::Connection& conn) {
  conn.execute(
      "INSERT INTO FamilyL1 (fal1_pkey, fal1_code, fal1_desc) VALUES ('0199', '99', 'VENDA"
      " DIRETA') ON CONFLICT DO NOTHING");
  conn.execute(
      "INSERT INTO FamilyL2 (fal2_pkey, fal2_fal1_fkey, fal2_code, fal2_desc) VALUES ('019999',"
      " '0199', '99', 'VENDA DIRETA') ON CONFLICT DO NOTHING");
  conn.execute(
      "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey, fal3_code, fal3_desc) VALUES"
      " ('01999999', '019999', '99', 'VENDA DIRETA') ON CONFLICT DO NOTHING");
}

std::vector<ListEntry> code_patterns(db::Connection& conn) {
  return entries(conn,
                 "SELECT btrim(paco_desc), paco_pkey FROM Product_Code_Schema WHERE"
                 " paco_use_descartavel = 1 ORDER BY paco_desc, paco_pkey");
}
std::vector<ListEntry> units(db::Connection& conn) {
  return entries(conn,
                 "SELECT unme_pkey || ' - ' || COALESCE(btrim(unme_desc), ''), unme_pkey FROM"
                 " Unit_Measure ORDER BY unme_desc, unme_pkey");
}
std::vector<ListEntry> origins(db::Connection& conn) {
  return entries(conn,
                 "SELECT stra_pkey || ' - ' || COALESCE(btrim(stra_desc), ''), stra_pkey FROM"
                 " Situacao_Tributaria_A ORDER BY stra_pkey");
}
std::vector<ListEntry> icms_situations(db::Connection& conn) {
  return entries(conn,
                 "SELECT sitr_code || ' - ' || COALESCE(btrim(sitr_desc), ''), sitr_code FROM"
                 " Situacao_Tributaria ORDER BY sitr_code");
}
std::vector<ListEntry> pis_situations(db::Connection& conn) {
  return entries(conn,
                 "SELECT cstp_pkey || ' - ' || COALESCE(cstp_descricao, ''), cstp_pkey FROM"
                 " Situacao_Tributaria_PIS ORDER BY cstp_pkey");
}
std::vector<ListEntry> cofins_situations(db::Connection& conn) {
  return entries(conn,
                 "SELECT cstc_pkey || ' - ' || COALESCE(cstc_descricao, ''), cstc_pkey FROM"
                 " Situacao_Tributaria_COFINS ORDER BY cstc_pkey");
}
std::vector<ListEntry> ipi_situations(db::Connection& conn) {
  return entries(conn,
                 "SELECT csti_pkey || ' - ' || COALESCE(csti_descricao, ''), csti_pkey FROM"
                 " Situacao_Tributaria_IPI ORDER BY csti_pkey");
}
std::vector<ListEntry> fiscal_histories(db::Connection& conn) {
  return entries(conn,
                 "SELECT COALESCE(hifs_code, '') || CASE WHEN btrim(hifs_nome) <> '' THEN ' - ' ||"
                 " btrim(hifs_nome) ELSE '' END || ' [' || btrim(hifs_desc) || ']', hifs_id::text"
                 " FROM Historicos_Fiscais ORDER BY hifs_code, hifs_id");
}
std::vector<ListEntry> sped_types(db::Connection& conn) {
  return entries(conn,
                 "SELECT spti_pkey || ' - ' || COALESCE(spti_desc, ''), spti_pkey FROM"
                 " SPED_Tipo_Item ORDER BY spti_pkey");
}
std::vector<std::string> designers(db::Connection& conn) {
  return core::first_column(conn.open(
      "SELECT DISTINCT btrim(prod_designer) AS d FROM Product WHERE prod_designer IS NOT NULL"
      " AND btrim(prod_designer) <> '' ORDER BY d"));
}

std::optional<Party> factory(db::Connection& conn, const std::string& key) {
  return party(conn, "SELECT fact_pkey, fact_code, fact_desc FROM Factory WHERE fact_pkey = $1",
               key);
}
std::optional<Party> supplier(db::Connection& conn, const std::string& key) {
  return party(conn, "SELECT dist_pkey, dist_code, dist_desc FROM Distributor WHERE dist_pkey = $1",
               key);
}

bool code_taken(db::Connection& conn, const std::string& bar_code, const std::string& except) {
  return !conn.open("SELECT 1 FROM Product WHERE prod_bar__code = $1 AND prod_pkey <> $2 LIMIT 1",
                    {db::Value(bar_code), db::Value(except)})
              .EOF_();
}

namespace {

// The columns written at creation and at every change, in one order for both statements.
std::vector<db::Value> common_values(const ProductFields& p) {
  return {db::Value(p.sell_price),
          db::Value(p.factory),
          db::Value(p.description),
          db::Value(p.technical),
          db::Value(vb::Left(p.description, 80)),
          db::Value(p.user),
          db::Value(p.unit),
          db::Value(p.icms),
          db::Value(p.ipi),
          db::Value(p.iss),
          db::Value(p.icms_base),
          db::Value(p.origin),
          db::Value(p.icms_situation),
          db::Value(p.ncm),
          db::Value(p.service ? 1 : 0),
          db::Value(p.service ? 0 : 1),
          db::Value(p.pis),
          db::Value(p.cofins),
          text_or_null(p.pis_cst),
          text_or_null(p.cofins_cst),
          text_or_null(p.ipi_cst),
          text_or_null(p.sped_type),
          db::Value(p.dimensions),
          db::Value(p.finishing),
          db::Value(p.designer)};
}

constexpr const char* kCommonColumns[] = {
    "prod_sell_price",   "prod_fact_fkey",       "prod_desc",           "prod_desc_tecn",
    "prod_alia",         "prod_cuse_fkey",       "prod_unit",           "prod_defa_tax1",
    "prod_defa_tax2",    "prod_defa_tax3",       "prod_defa_tax1_base", "prod_trib_situ_a",
    "prod_trib_situ",    "prod_fisc_clas",       "prod_service",        "prod_acabado",
    "prod_aliquota_pis", "prod_aliquota_cofins", "prod_cstp_fkey",      "prod_cstc_fkey",
    "prod_csti_fkey",    "prod_spti_fkey",       "prod_dimensoes",      "prod_acabamento",
    "prod_designer"};

}  // namespace

void insert_product(db::Connection& conn, const ProductFields& p) {
  std::string columns =
      "prod_pkey, prod_codigo_resumido, prod_bar__code, prod_fal3_fkey, prod_ente, prod_code,"
      " prod_regi_date, prod_list_pric, prod_list_disc, prod_avge_buy__pric, prod_gain_perc,"
      " prod_disc, prod_min__qty, prod_max__qty, prod_actu_qty, prod_acum_qty, prod_acum_buy,"
      " prod_acum_sell, prod_defa_tax2_base, prod_defa_tax3_base, prod_type, prod_buy__pric,"
      " prod_upda_date";
  std::string values =
      "$1, dbo.Fc_VOQ_GetProd_Codigo_Resumido(), $2, $3, $4, '0000', GETDATE(), 0, 0, 0, 0, 0, 0,"
      " 0, 0, 0, 0, 0, 100, 100, '2', $5, GETDATE()";
  std::vector<db::Value> params{db::Value(p.key), db::Value(p.bar_code), db::Value(p.family),
                                db::Value(p.company), db::Value(p.buy_price)};
  for (std::size_t i = 0; i < std::size(kCommonColumns); ++i) {
    columns += std::string(", ") + kCommonColumns[i];
    values += ", $" + std::to_string(params.size() + 1);
    params.push_back(common_values(p)[i]);
  }
  conn.execute("INSERT INTO Product (" + columns + ") VALUES (" + values + ")", params);
}

bool update_product(db::Connection& conn, const ProductFields& p) {
  std::string sql = "UPDATE Product SET prod_upda_date = GETDATE()";
  std::vector<db::Value> params{db::Value(p.key)};
  const std::vector<db::Value> values = common_values(p);
  for (std::size_t i = 0; i < std::size(kCommonColumns); ++i) {
    params.push_back(values[i]);
    sql += std::string(", ") + kCommonColumns[i] + " = $" + std::to_string(params.size());
  }
  return conn.execute(sql + " WHERE prod_pkey = $1", params) > 0;
}

double stored_buy_price(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(prod_buy__pric, 0) FROM Product WHERE prod_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? 0 : rs.Fields(0).Value().to_double();
}

void insert_fiscal_history(db::Connection& conn, const std::string& product, int history,
                           const std::string& use) {
  conn.execute(
      "INSERT INTO Product_Historicos_Fiscais (prhi_pkey, prhi_prod_fkey, prhi_hifs_id, prhi_uso)"
      " VALUES (NEWID(), $1, $2, $3)",
      {db::Value(product), db::Value(history), db::Value(use)});
}

void remove_supplier(db::Connection& conn, const std::string& product,
                     const std::string& supplier) {
  conn.execute("DELETE FROM Product_Quotation WHERE proq_prod_fkey = $1 AND proq_dist_fkey = $2",
               {db::Value(product), db::Value(supplier)});
  conn.execute("DELETE FROM Distributor_Product WHERE disp_prod_fkey = $1 AND disp_dist_fkey = $2",
               {db::Value(product), db::Value(supplier)});
}

void replace_supplier(db::Connection& conn, const std::string& product, const std::string& supplier,
                      double price, double ipi, double icms, const std::string& reference,
                      const std::string& user) {
  remove_supplier(conn, product, supplier);
  conn.execute("UPDATE Product_Quotation SET proq_preferencial = false WHERE proq_prod_fkey = $1",
               {db::Value(product)});
  const std::int64_t id =
      core::next_number(conn, {.table = "Product_Quotation", .column = "proq_id"});
  conn.execute(
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_regi_date, proq_data_cotacao,"
      " proq_prod_fkey, proq_dist_fkey, proq_sequ, proq_unit_pric, proq_ipi, proq_entrega,"
      " proq_cuse_fkey, proq_cust_sem_imposto, proq_icms, proq_preferencial, proq_qty,"
      " proq_desconto) SELECT NEWID(), $1, GETDATE(), GETDATE(), $2, $3, COALESCE(MAX(proq_sequ),"
      " 0) + 1, $4, $5, 0, $6, $4, $7, true, 1, 0 FROM Product_Quotation WHERE proq_prod_fkey = $2"
      " AND proq_dist_fkey = $3",
      {db::Value(id), db::Value(product), db::Value(supplier), db::Value(price), db::Value(ipi),
       text_or_null(user), db::Value(icms)});
  if (!reference.empty())
    conn.execute(
        "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe,"
        " disp_prod_desc, disp_expo_date) VALUES (NEWID(), $1, $2, $3, '', NULL)",
        {db::Value(product), db::Value(supplier), db::Value(reference.substr(0, 20))});
}

std::optional<LoadedProduct> load_product(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open("SELECT * FROM Product WHERE prod_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  LoadedProduct l;
  ProductFields& p = l.fields;
  p.key = core::text_of(rs, "prod_pkey");
  p.bar_code = core::trimmed(rs, "prod_bar__code");
  p.family = core::trimmed(rs, "prod_fal3_fkey");
  p.sell_price = number(rs, "prod_sell_price");
  p.buy_price = number(rs, "prod_buy__pric");
  p.factory = core::trimmed(rs, "prod_fact_fkey");
  p.description = core::trimmed(rs, "prod_desc");
  p.technical = core::trimmed(rs, "prod_desc_tecn");
  l.alias = core::trimmed(rs, "prod_alia");
  p.unit = core::trimmed(rs, "prod_unit");
  p.icms = number(rs, "prod_defa_tax1");
  p.ipi = number(rs, "prod_defa_tax2");
  p.iss = number(rs, "prod_defa_tax3");
  p.icms_base = number(rs, "prod_defa_tax1_base");
  p.service = core::flag(rs, "prod_service");
  p.origin = core::trimmed(rs, "prod_trib_situ_a");
  p.icms_situation = core::trimmed(rs, "prod_trib_situ");
  p.ncm = core::trimmed(rs, "prod_fisc_clas");
  p.pis = number(rs, "prod_aliquota_pis");
  p.cofins = number(rs, "prod_aliquota_cofins");
  p.pis_cst = core::trimmed(rs, "prod_cstp_fkey");
  p.cofins_cst = core::trimmed(rs, "prod_cstc_fkey");
  p.ipi_cst = core::trimmed(rs, "prod_csti_fkey");
  p.sped_type = core::trimmed(rs, "prod_spti_fkey");
  p.dimensions = core::trimmed(rs, "prod_dimensoes");
  p.finishing = core::trimmed(rs, "prod_acabamento");
  p.designer = core::trimmed(rs, "prod_designer");
  db::Recordset q = conn.open(
      "SELECT q.proq_dist_fkey, (SELECT btrim(d.disp_refe) FROM Distributor_Product d WHERE"
      " d.disp_prod_fkey = q.proq_prod_fkey AND d.disp_dist_fkey = q.proq_dist_fkey ORDER BY"
      " d.disp_pkey LIMIT 1) FROM Product_Quotation q WHERE q.proq_prod_fkey = $1 AND"
      " q.proq_preferencial ORDER BY q.proq_data_cotacao DESC NULLS LAST, q.proq_pkey LIMIT 1",
      {db::Value(key)});
  if (!q.EOF_()) {
    l.preferred_supplier = core::trimmed(q, 0);
    l.supplier_reference = core::trimmed(q, 1);
  }
  return l;
}

}  // namespace sales::direct_sale
