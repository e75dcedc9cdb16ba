#include "exports/invoices/invoice_export_store.h"

#include "platform/vb/dates.h"

namespace exports::invoices {
namespace {

db::Value day_after(const vb::DateTime& d) { return db::Value(vb::DateAdd("d", 1, d.date_part())); }

// The company's own printed documents of the series and period, of exit ($4 'S') or entry
// ('E') types; $1 first day, $2 the day after the last, $3 series.
constexpr const char* kOwnDocuments = R"SQL(
SELECT '20' AS Registro, $5::text AS Tipo, fiou_docu_numb AS Nota,
       COALESCE(seri_serie::text, '0') AS Serie, seri_modelo AS Modelo, fiou_date AS Emissao,
       COALESCE(fiou_out__date, fiou_date) AS Data_Entrada_Saida,
       fiou_tax1_basi_valo AS Valor_Base_ICMS, fiou_tax1_valu AS Valo_ICMS,
       fiou_tax2_valu AS Valor_IPI, fiou_tax3_valu AS Valor_ISS, fiou_prod_valu AS Total_Produtos,
       fiou_serv_valu AS Total_Servicos, fiou_insu_valu AS Valor_Seguro,
       fiou_tran_valu AS Valor_Frete, fiou_disc_valu AS Valor_Desconto, fiou_valu AS Total_Nota,
       'E'::text AS Status, fiou_cust_desc AS Razao_Social, fiou_cust_docu_01 AS CPF_CNPJ,
       fiou_cust_docu_02 AS IE_RG, fiou_cust_phon AS Telefone, fiou_deli_adrr AS Endereco,
       fiou_deli_numb AS Numero, fiou_deli_comp AS Complemento, fiou_deli_zip AS CEP,
       fiou_deli_neib AS Bairro, fiou_deli_city AS Cidade, fiou_deli_stat AS Estado,
       fiou_deli_coun AS Pais, fiou_memo AS Observacoes_Corpo, fiou_memo2 AS Observacoes_Rodape,
       CASE fiou_carr_paid WHEN 'E' THEN '1' WHEN 'D' THEN '2' ELSE '0' END AS Tipo_Frete,
       fiou_carr_placa AS Placa, fiou_carr_placa_uf AS Placa_UF, fiou_carr_adrr AS Transp_Endereco,
       fiou_carr_numb AS Transp_Addr_Numero, fiou_carr_comp AS Transp_Complemento,
       fiou_carr_zip AS Transp_CEP, fiou_carr_neib AS Transp_Bairro,
       fiou_carr_city AS Transp_Cidade, fiou_carr_stat AS Transp_UF,
       fiou_carr_docu_01 AS Transp_CPF_CNPJ, fiou_carr_docu_02 AS Transp_IE_RG,
       COALESCE(fiou_carr_qty, 0) AS Transp_Qtde, fiou_carr_espe AS Transp_Especie,
       fiou_carr_marc AS Transp_Marca, fiou_carr_nume AS Transp_Numero,
       COALESCE(fiou_carr_peso_brut, 0) AS Peso_Bruto, COALESCE(fiou_carr_peso_liqu, 0) AS Peso_Liquido,
       fiou_pkey::text AS Pkey, 'FIOU'::text AS Tabela, btrim(moty_cfop_code::text) AS moty_cfop_code
  FROM Fiscal_Document_Out
 INNER JOIN Fiscal_Series ON fiou_seri = seri_pkey
 INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey
 WHERE moty_tipo = $4 AND fiou_date >= $1 AND fiou_date < $2 AND fiou_stat = '4'
   AND fiou_docu_numb IS NOT NULL AND fiou_seri = $3
)SQL";

constexpr const char* kSupplierDocuments = R"SQL(
SELECT '20', 'E', fiin_code, COALESCE(fiin_type::text, '0'), NULL, fiin_date,
       COALESCE(fiin_in___date, fiin_date), fiin_tax1_basi, fiin_tax1_valu, fiin_tax2_valu,
       fiin_tax3_valu, fiin_prod_valu, 0, fiin_insu_valu, fiin_tran_valu, fiin_disc_valu,
       fiin_valu, 'E', dist_desc, dist_docu_01, dist_docu_02, dist_phon, dist_adrr, dist_numb,
       dist_comp, dist_zip, dist_neib, dist_city, dist_stat, dist_coun, NULL, NULL, '0', NULL,
       NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, 0, 0,
       fiin_pkey::text, 'FIIN', btrim(moty_cfop_code::text)
  FROM Fiscal_Document_In
 INNER JOIN Distributor ON fiin_dist_fkey = dist_pkey
 INNER JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey
 WHERE COALESCE(fiin_in___date, fiin_date) >= $1 AND COALESCE(fiin_in___date, fiin_date) < $2
)SQL";

std::string documents_sql(bool outgoing) {
  if (outgoing) return std::string(kOwnDocuments) + " ORDER BY Nota, Pkey";
  return "SELECT * FROM (" + std::string(kOwnDocuments) + " UNION ALL " + kSupplierDocuments +
         ") d ORDER BY Data_Entrada_Saida, Nota, Pkey";
}

std::vector<db::Value> params(bool outgoing, const Period& p, const std::string& series) {
  return {db::Value(p.first.date_part()), day_after(p.last), db::Value(series),
          db::Value(outgoing ? "S" : "E"), db::Value(outgoing ? "S" : "E")};
}

}  // namespace

db::Recordset company_row(db::Connection& conn) {
  return conn.open("SELECT * FROM Site ORDER BY site_pkey LIMIT 1");
}

db::Recordset native_documents(db::Connection& conn, bool outgoing, const Period& period,
                               const std::string& series) {
  const std::vector<db::Value> p = params(outgoing, period, series);
  return conn.open(documents_sql(outgoing), p);
}

db::Recordset native_items(db::Connection& conn, bool outgoing, const Period& period,
                           const std::string& series) {
  const std::string docs = "SELECT Pkey, Tabela FROM (" + documents_sql(outgoing) + ") docs";
  const std::string sql =
      "WITH docs AS (" + docs +
      ")"
      " SELECT fiot_fiou_fkey::text AS Doc, 'FIOU' AS Tabela, "
      "COALESCE(voq_digit_number(btrim(fiot_sequ::text)), 0) AS Seq, fiot_pkey::text AS"
      " Item, COALESCE(btrim(fiot_clas_fkey::text), '') AS CFOP, fiot_tax1_rate AS Rate,"
      " fiot_qty AS Qty, fiot_unit_pric AS Price, fiot_tax1_redu AS Redu, fiot_tax2_rate AS Ipi,"
      " fiot_tax3_rate AS Iss, fiot_prod_bar__code::text AS Codigo, fiot_prod_desc::text AS"
      " Descricao, fiot_prod_unit::text AS Unidade, fiot_prod_trib_situ_a::text AS Sit_A,"
      " fiot_prod_trib_situ::text AS Sit_B FROM Fiscal_Document_Out_Item"
      " WHERE fiot_fiou_fkey IN (SELECT Pkey FROM docs WHERE Tabela = 'FIOU')"
      " UNION ALL"
      " SELECT fiit_fiin_fkey::text, 'FIIN', 0, fiit_pkey::text,"
      " COALESCE(btrim(fiit_clas_fkey::text), ''), fiit_tax1_rate, fiit_qty, fiit_unit_pric,"
      " fiit_tax1_redu, fiit_tax2_rate, fiit_tax3_rate, fiit_prod_bar__code::text,"
      " fiit_prod_desc::text, fiit_prod_unit::text, fiit_prod_trib_situ_a::text,"
      " fiit_prod_trib_situ::text FROM Fiscal_Document_In_Item"
      " WHERE fiit_fiin_fkey IN (SELECT Pkey FROM docs WHERE Tabela = 'FIIN')"
      " ORDER BY Doc, Tabela, Seq, Item";
  const std::vector<db::Value> p = params(outgoing, period, series);
  return conn.open(sql, p);
}

db::Recordset sale_invoices(db::Connection& conn, const Period& period, const std::string& series,
                            const std::string& company, const std::string& site) {
  return conn.open(
      "SELECT Fiscal_Document_Out.*, cust_desc, cust_pkey, cust_conta_contabil"
      " FROM Fiscal_Document_Out INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
      " WHERE fiou_stat = '4' AND fiou_ente = $1 AND fiou_site = $2 AND fiou_seri = $3"
      " AND fiou_moty_fkey IN (SELECT moty_pkey FROM Moviment_Type WHERE moty_venda = 1)"
      " AND fiou_date >= $4 AND fiou_date < $5 AND fiou_docu_numb IS NOT NULL"
      " ORDER BY fiou_docu_numb, fiou_seri, fiou_pkey",
      {db::Value(company), db::Value(site), db::Value(series), db::Value(period.first.date_part()),
       day_after(period.last)});
}

db::Recordset invoice_items(db::Connection& conn, const std::string& fiou_pkey) {
  return conn.open(
      "SELECT fiot_pkey, fiot_sequ, fiot_prod_desc, fiot_qty, fiot_unit_pric, fiot_tax1_rate,"
      " fiot_tax1_redu, fiot_tax2_rate, prod_fisc_clas FROM Fiscal_Document_Out_Item"
      " INNER JOIN Product ON prod_pkey = fiot_prod_fkey WHERE fiot_fiou_fkey = $1"
      " ORDER BY voq_digit_number(btrim(fiot_sequ::text)), fiot_sequ, fiot_pkey",
      {db::Value(fiou_pkey)});
}

db::Recordset customer_row(db::Connection& conn, const std::string& cust_pkey) {
  return conn.open("SELECT * FROM Customer WHERE cust_pkey = $1", {db::Value(cust_pkey)});
}

std::string company_alias(db::Connection& conn, const std::string& company) {
  db::Recordset rs =
      conn.open("SELECT btrim(ente_alia::text) AS A FROM Enterprise WHERE ente_pkey = $1",
                {db::Value(company)});
  return rs.EOF_() ? std::string() : rs.Fields("A").Value().text_or_empty();
}

db::Recordset modulos_documents(db::Connection& conn, const Period& period,
                                const std::string& series) {
  return conn.open(
      "SELECT fiou_pkey AS Pkey, fiou_docu_numb AS Nota, fiou_deli_stat AS UF, fiou_date AS"
      " Emissao, fiou_valu AS Total_Nota, fiou_tran_valu AS Frete, fiou_insu_valu AS Seguro,"
      " fiou_memo AS Observacoes, fiou_stat AS Situacao, fiou_cust_docu_01 AS CNPJ_CPF,"
      " fiou_clas_fkey AS CFOP FROM Fiscal_Document_Out"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
      " WHERE moty_venda = 1 AND fiou_date >= $1 AND fiou_date < $2 AND fiou_stat = '4'"
      " AND fiou_docu_numb IS NOT NULL AND fiou_seri = $3 ORDER BY fiou_date, fiou_docu_numb,"
      " fiou_pkey",
      {db::Value(period.first.date_part()), day_after(period.last), db::Value(series)});
}

db::Recordset goods_items(db::Connection& conn, const std::string& fiou_pkey) {
  return conn.open(
      "SELECT fiot_prod_desc, fiot_qty, fiot_unit_pric FROM Fiscal_Document_Out_Item"
      " INNER JOIN Product ON fiot_prod_fkey = prod_pkey WHERE fiot_fiou_fkey = $1"
      " AND COALESCE(prod_service, 0) = 0"
      " ORDER BY voq_digit_number(btrim(fiot_sequ::text)), fiot_sequ, fiot_pkey",
      {db::Value(fiou_pkey)});
}

db::Recordset rate_rows(db::Connection& conn, const Period& period, const std::string& series,
                        const std::string& company, const std::string& site) {
  return conn.open(
      "SELECT MAX(fiou_pkey::text) AS Pkey, MAX(fiou_docu_numb::text) AS Nota,"
      " MAX(fiou_cust_desc::text) AS Cli_For, MAX(fiou_cust_docu_01::text) AS CNPJ_CPF,"
      " MAX(fiou_cust_docu_02::text) AS IE, MAX(fiou_deli_stat::text) AS UF,"
      " MAX(fiou_date) AS Emissao, MAX(fiou_out__date) AS Data_Saida,"
      " SUM(q.v) AS Valor_Contabil, SUM(q.v * (100.0 - COALESCE(fiot_tax1_redu, 0)) / 100.0)"
      " AS Base_ICMS, SUM(q.v * (100.0 - COALESCE(fiot_tax2_redu, 0)) / 100.0) AS Base_IPI,"
      " fiot_tax1_rate AS Aliquota_ICMS, SUM(q.v * (100.0 - COALESCE(fiot_tax1_redu, 0)) / 100.0"
      " * COALESCE(fiot_tax1_rate, 0) / 100.0) AS Valor_ICMS, SUM(q.v * (100.0 -"
      " COALESCE(fiot_tax2_redu, 0)) / 100.0 * COALESCE(fiot_tax2_rate, 0) / 100.0) AS Valor_IPI,"
      " MAX(fiot_clas_fkey::text) AS CFOP, MAX(fiou_clas_fkey::text) AS CFOP_Compatibilidade,"
      " MAX(fiou_valu) AS Total_Nota, SUM(COALESCE(fiot_desconto_rateado_valor, 0)) AS"
      " Desconto_Rateado, MAX(COALESCE(moty_force_icms_local, 0)) AS Consumidor_Final"
      " FROM Fiscal_Document_Out_Item"
      " CROSS JOIN LATERAL (SELECT COALESCE(fiot_qty, 0) * COALESCE(fiot_unit_pric, 0) AS v) q"
      " INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " WHERE moty_tipo = 'S' AND fiou_date >= $1 AND fiou_date < $2 AND fiou_stat = '4'"
      " AND fiou_docu_numb IS NOT NULL AND fiou_seri = $3 AND fiou_ente = $4 AND fiou_site = $5"
      " GROUP BY fiot_fiou_fkey, fiot_tax1_rate ORDER BY Nota, fiot_fiou_fkey, fiot_tax1_rate",
      {db::Value(period.first.date_part()), day_after(period.last), db::Value(series),
       db::Value(company), db::Value(site)});
}

namespace {

// The document-and-rate rows of the company's own documents of exit ($4 'S') or entry types.
std::string own_lines(bool outgoing) {
  return std::string(
             "SELECT MAX(fiou_pkey::text) AS Pkey, MAX(fiou_docu_numb::text) AS Nota,"
             " MAX(fiou_cust_desc::text) AS Razao_Social, MAX(fiou_cust_docu_01::text) AS"
             " CNPJ_CPF, MAX(fiou_cust_docu_02::text) AS IE, MAX(fiou_deli_stat::text) AS UF,"
             " MAX(fiou_date) AS Emissao, MAX(fiou_out__date) AS Data_ES,"
             " SUM(q.v) AS Valor_Contabil,"
             " SUM(q.v * (100 - COALESCE(fiot_tax1_redu, 0)) / 100) AS Base_ICMS,"
             " SUM(q.v * (100 - COALESCE(fiot_tax2_redu, 0)) / 100) AS Base_IPI,"
             " fiot_tax1_rate AS Aliquota_ICMS, SUM(q.v * (100 - COALESCE(fiot_tax1_redu, 0)) /"
             " 100 * COALESCE(fiot_tax1_rate, 0) / 100) AS Valor_ICMS, SUM(q.v * (100 -"
             " COALESCE(fiot_tax2_redu, 0)) / 100 * COALESCE(fiot_tax2_rate, 0) / 100) AS"
             " Valor_IPI, ") +
         (outgoing ? "COALESCE(btrim(fiot_clas_fkey::text), '')"
                   : "MAX(btrim(fiou_clas_fkey::text))") +
         " AS CFOP, 'FIOU' AS Tipo FROM Fiscal_Document_Out_Item"
         " CROSS JOIN LATERAL (SELECT COALESCE(fiot_qty, 0) * COALESCE(fiot_unit_pric, 0) AS v) q"
         " INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
         " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
         " WHERE moty_tipo = $4 AND fiou_date >= $1 AND fiou_date < $2 AND fiou_stat = '4'"
         " AND fiou_docu_numb IS NOT NULL AND fiou_seri = $3" +
         (outgoing ? " GROUP BY fiot_fiou_fkey, COALESCE(btrim(fiot_clas_fkey::text), ''), "
                     "fiot_tax1_rate"
                   : " AND fiou_seri <> '1' GROUP BY fiot_fiou_fkey, fiot_tax1_rate");
}

constexpr const char* kSupplierLines =
    "SELECT MAX(fiin_pkey::text), MAX(fiin_code::text), MAX(dist_desc::text),"
    " MAX(dist_docu_01::text), MAX(dist_docu_02::text), MAX(dist_stat::text), MAX(fiin_date),"
    " MAX(fiin_in___date), SUM(q.v), SUM(q.v * (100 - COALESCE(fiit_tax1_redu, 0)) / 100),"
    " SUM(q.v * (100 - COALESCE(fiit_tax2_redu, 0)) / 100), fiit_tax1_rate,"
    " SUM(q.v * (100 - COALESCE(fiit_tax1_redu, 0)) / 100 * COALESCE(fiit_tax1_rate, 0) / 100),"
    " SUM(q.v * (100 - COALESCE(fiit_tax2_redu, 0)) / 100 * COALESCE(fiit_tax2_rate, 0) / 100),"
    " MAX(btrim(fiin_clas_fkey::text)), 'FIIN' FROM Fiscal_Document_In_Item"
    " CROSS JOIN LATERAL (SELECT COALESCE(fiit_qty, 0) * COALESCE(fiit_unit_pric, 0) AS v) q"
    " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
    " INNER JOIN Distributor ON fiin_dist_fkey = dist_pkey"
    " WHERE fiin_date >= $1 AND fiin_date < $2 GROUP BY fiit_fiin_fkey, fiit_tax1_rate";

}  // namespace

db::Recordset asplan_lines(db::Connection& conn, bool outgoing, const Period& period,
                           const std::string& series) {
  const std::string sql = outgoing
                              ? own_lines(true) + " ORDER BY Nota, Pkey, Aliquota_ICMS, CFOP"
                              : "SELECT * FROM (" + own_lines(false) + " UNION ALL " +
                                    kSupplierLines + ") l ORDER BY Nota, Tipo, Pkey, Aliquota_ICMS";
  return conn.open(sql, {db::Value(period.first.date_part()), day_after(period.last),
                         db::Value(series), db::Value(outgoing ? "S" : "E")});
}

db::Recordset asplan_items(db::Connection& conn, bool supplier_document, const std::string& key,
                           const db::Value& rate, const std::string* cfop) {
  const std::string p = supplier_document ? "fiit_" : "fiot_";
  const std::string table =
      supplier_document ? "Fiscal_Document_In_Item" : "Fiscal_Document_Out_Item";
  const std::string doc = supplier_document ? "fiit_fiin_fkey" : "fiot_fiou_fkey";
  const std::string v = "(COALESCE(" + p + "qty, 0) * COALESCE(" + p + "unit_pric, 0))";
  std::string sql = "SELECT prod_fisc_clas, prod_unit, " + p + "qty AS Qtde, " + p +
                    "prod_desc AS Descricao, " + v + " AS Total_Produto, " + p +
                    "tax2_rate AS IPI, " + p + "tax1_redu AS ICMS_Reducao, " + v +
                    " * (100 - COALESCE(" + p + "tax2_redu, 0)) / 100 * COALESCE(" + p +
                    "tax2_rate, 0) / 100 AS Valor_IPI, " + p + "prod_bar__code AS Codigo, " + p +
                    "prod_trib_situ_a AS Trib_Situ_A, " + p + "prod_trib_situ AS Trib_Situ_B, " +
                    v + " * (100 - COALESCE(" + p + "tax1_redu, 0)) / 100 AS Base_ICMS FROM " +
                    table + " INNER JOIN Product ON " + p + "prod_fkey = prod_pkey WHERE " + doc +
                    " = $1 AND " + p + "tax1_rate IS NOT DISTINCT FROM $2::numeric";
  std::vector<db::Value> params{db::Value(key), rate};
  if (cfop) {
    sql += " AND COALESCE(btrim(" + p + "clas_fkey::text), '') = $3";
    params.emplace_back(*cfop);
  }
  sql += " ORDER BY " + p + "pkey";
  return conn.open(sql, params);
}

}  // namespace exports::invoices
