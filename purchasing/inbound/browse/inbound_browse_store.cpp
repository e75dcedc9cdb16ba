/*
 * Builds the two SQL statements of the inbound documents browse and runs its lookups and updates.
 * filter_clause turns a filter into conditions and puts their values in the statement's
 * parameters; synthetic_statement uses the clause in a subquery that picks documents,
 * analytic_statement applies it to the item rows. Both return text and parameters without running
 * them, while the other functions work on the connection they are given. hold_integration and
 * release_integration form a pair on one connection, and tag_for_integration does not take that
 * lock itself.
 */
#include "purchasing/inbound/browse/inbound_browse_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/sql_conditions.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace purchasing::inbound::browse {

namespace {

using db::Value;

using Conditions = core::SqlConditions;

// Reads by column position, with null as "" and outer spaces removed, so callers depend on the
// column order of their statement.
std::string text(const db::Recordset& rs, int i) {
  return vb::Trim(rs.Fields(i).Value().text_or_empty());
}

// The lots of an entry still holding a balance in a quarantine warehouse: the entry's item
// (or its document) with the sum of the lot's entries less its exits there above zero.
constexpr const char* kQuarantined =
    "SELECT DISTINCT {0} FROM Kardex_Lote AS Lote_Pai"
    " INNER JOIN Fiscal_Document_In_Item AS Item_Pai ON Lote_Pai.klot_kard_fkey::text ="
    " Item_Pai.fiit_kard_fkey"
    " WHERE COALESCE((SELECT SUM(CASE WHEN l.klot_tipo = 'E' THEN l.klot_qtde"
    " WHEN k.kard_tipo = 'S' THEN -l.klot_qtde ELSE 0 END)"
    " FROM Kardex_Lote AS l INNER JOIN Kardex AS k ON l.klot_kard_fkey = k.kard_pkey"
    " INNER JOIN Almoxarifados AS a ON k.kard_almx_fkey = a.almx_pkey"
    " WHERE l.klot_prod_fkey = Item_Pai.fiit_prod_fkey"
    " AND l.klot_lote_numero_fkey = Lote_Pai.klot_lote_numero_fkey AND a.almx_quarentena"
    " AND l.klot_fiit_fkey = Item_Pai.fiit_pkey), 0) > 0";

}  // namespace

// Each filled field adds one condition. Column names are fixed text and user values go through
// c.param or c.list into params, so the clause is usable only together with that vector. The names
// carry no table prefix: a statement using the clause must have Fiscal_Document_In_Item,
// Fiscal_Document_In and Product in scope.
std::string filter_clause(const BrowseFilter& f, std::vector<Value>& params) {
  Conditions c(params);
  if (!f.site.empty()) c.add("fiin_site = " + c.param(Value(f.site)));
  // An empty list adds no condition, since IN () is not valid SQL. The customers flag decides
  // which key column the emitters are matched against.
  if (!f.emitters.empty())
    c.add(std::string(f.customers ? "fiin_cust_fkey" : "fiin_dist_fkey") + " IN (" +
          c.list(f.emitters) + ")");
  // The period hangs on its start: without from, no date condition is added, even when to is set.
  if (f.from) {
    // Whole days, as a half-open range: the last day counts to its last instant.
    const char* column = f.by_entry ? "fiin_in___date" : "fiin_date";
    const vb::DateTime start = f.from->date_part();
    if (f.to) {
      // The end is the midnight after the last day. From the 1st at 14:30 to the 3rd becomes >=
      // the 1st 00:00 and < the 4th 00:00, so a document stamped the 3rd at 23:59 is included.
      const vb::DateTime end = vb::DateAdd("d", 1, f.to->date_part());
      c.add(fmt::format("{0} >= {1} AND {0} < {2}", column, c.param(Value(start)),
                        c.param(Value(end))));
    } else {
      // A period without its end matches nothing, as an open end bound would.
      c.add("false");
    }
  }
  if (!f.series.empty()) c.add("fiin_type = " + c.param(Value(f.series)));
  if (!f.number.empty()) c.add("fiin_code = " + c.param(Value(f.number)));
  if (!f.file.empty()) c.add("fiin_doc_arquivo = " + c.param(Value(f.file)));
  // An item-level condition. In the synthetic view one matching item is enough to bring in its
  // whole document; in the analytic view just the matching items appear.
  if (!f.products.empty()) c.add("fiit_prod_fkey IN (" + c.list(f.products) + ")");
  // The order number is looked up through the item links, so a document appears when at least one
  // of its items is linked to an order of that number.
  if (!f.buy_order.empty())
    c.add(
        "fiin_pkey IN (SELECT DISTINCT fioi_fiin_fkey FROM Fiscal_Document_In_Item_Buy_Order_Item"
        " INNER JOIN Buy_Order ON fioi_buyo_fkey = buyo_pkey WHERE buyo_docu_numb = " +
        c.param(Value(f.buy_order)) + ")");
  if (!f.cfop.empty()) c.add("fiit_clas_fkey = " + c.param(Value(f.cfop)));
  // LIKE lets the caller pass % and _ as wildcards; without them it demands the exact lot number.
  // The analytic view follows the lot's item key, the synthetic view its document key.
  if (!f.run.empty())
    c.add(std::string(f.analytic ? "fiit_pkey IN (SELECT klot_fiit_fkey"
                                 : "fiin_pkey IN (SELECT klot_fiin_fkey") +
          " FROM Kardex_Lote WHERE klot_lote_numero_fkey LIKE " + c.param(Value(f.run)) + ")");
  // A lot that took in 100 in quarantine and gave out 60 leaves 40 and qualifies; with 100 given
  // out it leaves 0 and does not, and a lot without quarantine movements sums to null, read as 0.
  // Documents flagged for inspection qualify regardless of lots. The outer parentheses keep the OR
  // from swallowing the conditions joined beside it.
  if (f.quarantine)
    c.add("(" + std::string(f.analytic ? "fiit_pkey" : "fiin_pkey") + " IN (" +
          fmt::format(kQuarantined, f.analytic ? "Item_Pai.fiit_pkey" : "Item_Pai.fiit_fiin_fkey") +
          ") OR fiin_inspecao = 1)");
  if (!f.rri.empty()) c.add("fiit_rri = " + c.param(Value(f.rri)));
  // Three-way choice: 1 keeps validated documents, 0 those not validated, and another value adds
  // no condition.
  if (f.audited == 1) c.add("fiin_fiscal_validado = 1");
  if (f.audited == 0) c.add("fiin_fiscal_validado = 0");
  if (!f.movement_type.empty()) c.add("fiit_moty_fkey = " + c.param(Value(f.movement_type)));
  if (!f.model.empty()) c.add("fiin_fimo_fkey = " + c.param(Value(f.model)));
  // From here the conditions test Product columns. That table is left-joined, so an item without a
  // product row has nulls there and fails whichever of these is switched on.
  if (f.composed) c.add("prod_prmo_fkey IS NOT NULL");
  if (f.own_use) c.add("prod_consumo_proprio = 1");
  if (f.disposable) c.add("prod_fal3_fkey = '01999999'");
  if (f.imported) c.add("prod_importado = 1");
  if (f.raw_material) c.add("prod_materia_prima = 1");
  if (f.finished) c.add("prod_acabado = 1");
  // With no field set the clause is blank, and both statement builders then leave out their WHERE.
  return c.joined();
}

// One row per document. Items, lots, payables and order links are each summed by document before
// joining; joined raw, a document with 3 items and 2 payables would give 6 rows and inflate its
// sums. The inner join on Itens leaves out documents without items. Receipt status compares
// pending with total quantity: 4 of 10 is PENDENTE PARCIAL, 10 of 10 PENDENTE TOTAL, 0 COMPLETO.
Statement synthetic_statement(const BrowseFilter& filter) {
  Statement st;
  // Run first because it also fills st.params. No other part of the statement binds a value, so
  // the clause's own placeholders are the complete set.
  const std::string clause = filter_clause(filter, st.params);
  // The items' figures are summed per document first, so that each document is one row joined
  // to its own records, without grouping the whole join.
  std::string sql =
      "SELECT ''::text AS \"S\","
      " Fiin_Principal.fiin_fiscal_validado::int AS \"SPED\","
      " COALESCE(Lotes.total, 0)::int AS \"LT\","
      " Fiin_Principal.fiin_cert_qual::int AS \"CQ\","
      " fiin_code AS \"Número\", fiin_type AS \"Série\","
      " fiin_date AS \"Emissão\", fiin_in___date AS \"Entrada\","
      " moty_desc AS \"Movimento\","
      " CASE WHEN fiin_cust_fkey IS NULL THEN btrim(dist_desc) ELSE btrim(cust_desc) END"
      " AS \"Emitente\","
      " CASE WHEN fiin_cust_fkey IS NULL THEN 'FORNECEDOR' ELSE 'CLIENTE' END"
      " AS \"Espécie Emitente\","
      " CASE WHEN Itens.pend > 0 AND Itens.pend <> Itens.qty THEN 'PENDENTE PARCIAL'"
      " WHEN Itens.pend > 0 THEN 'PENDENTE TOTAL' ELSE 'COMPLETO' END AS \"Recebimento\","
      " fiin_valu AS \"Total\", fiin_tax1_basi AS \"Base ICMS\","
      " fiin_tax1_valu AS \"Valor ICMS\", fiin_tax2_valu AS \"Valor IPI\","
      " fiin_prod_valu AS \"Total Produtos\", fiin_insu_valu AS \"Valor Seguro\","
      " fiin_tran_valu AS \"Valor Frete\", fiin_disp_valu AS \"Valor Desp. Access.\","
      " fiin_doc_arquivo AS \"Arquivo\","
      " Fiin_Principal.fiin_pkey, fiin_dist_fkey,"
      " almx_desc AS \"Almoxarifado\", fimo_pkey || '-' || fimo_desc AS \"Modelo\","
      " COALESCE(fiin_nfe_chave_acesso, '') AS \"Chave Acesso\","
      " COALESCE(fiin_nfe_protocolo, '') AS \"NF-e Protocolo\","
      " COALESCE(fiin_nfe_xml_filename, '') AS \"NF-e XML\","
      " COALESCE(dity_desc, '') AS \"Tipo Fornecedor\",";
  // Each name is spliced into both a column name and a caption. The unquoted column folds to lower
  // case in PostgreSQL, while the quoted caption keeps its capitals. An added name needs its
  // amount, _codigo and _Aliq columns in the service table.
  static const char* kTaxes[] = {"ISSQN", "INSS", "PIS", "COFINS", "IR", "CSLL"};
  // Separate loops keep all amounts together, then all codes, and further down all rates. Merging
  // them would change the column positions of the result.
  for (const char* t : kTaxes)
    sql += fmt::format(" COALESCE(finsv_retencao_{0}, 0) AS \"Ret {0}\",", t);
  for (const char* t : kTaxes)
    sql += fmt::format(" COALESCE(finsv_retencao_{0}_codigo, '') AS \"Cod Ret {0}\",", t);
  // The CFOP shown is the smallest among the items: a document with 1102 and 2102 shows 1102.
  sql +=
      " COALESCE(finsv_lisv_fkey, '') AS \"ISSQN Ativ\","
      " COALESCE(finsv_issft_id::text, '') AS \"ISSQN Forma Trib\","
      " COALESCE(finsv_isslc_id::text, '') AS \"ISSQN Local\","
      " Itens.cfop AS \"CFOP\","
      " CASE WHEN fiin_cust_fkey IS NULL THEN btrim(dist_docu_01) ELSE btrim(cust_docu_01)"
      " END AS \"Emitente CNPJ/CPF\",";
  for (const char* t : kTaxes)
    sql += fmt::format(" COALESCE(finsv_retencao_{0}_Aliq, 0) AS \"%Ret {0}\",", t);
  // The figures from left joins are wrapped in COALESCE, so a document without payables shows 0
  // and one without a referenced document shows N/A. Criticality is summed over the sales-order
  // items behind the linked purchase-order items, a missing one adding 0.
  sql +=
      " COALESCE(fiin_tax4_valu, 0) AS \"Valor ICMS ST\","
      " fiin_creation_date AS \"Data Criação\","
      " Cuse_Criacao.cuse_alia AS \"Usuário Criador\","
      " fiin_upda_date AS \"Data Ult. Alteração\","
      " Cuse_Alteracao.cuse_alia AS \"Usuário Ult. Alteração\","
      " Itens.icms AS \"Crédito ICMS\", Itens.ipi AS \"Crédito IPI\","
      " Itens.pis AS \"Crédito PIS\", Itens.cofins AS \"Crédito COFINS\","
      " COALESCE(Cte_Ref.code, 'N/A') AS \"CT-e Ref Nota\","
      " COALESCE(Cte_Ref.alias, 'N/A') AS \"CT-e Ref Emitente\","
      " COALESCE(Cte_Ref.total, 0) AS \"CT-e Ref Total\","
      " COALESCE(Criticas.total, 0) AS seli_criticidade,"
      " COALESCE(X_Fiin.Qtde, 0) AS \"Duplicatas Qtde\","
      " COALESCE(X_Fiin.topa_valu, 0) AS \"Duplicatas Total\""
      " FROM Fiscal_Document_In AS Fiin_Principal"
      " INNER JOIN (SELECT fiit_fiin_fkey, SUM(fiit_qtde_pend) AS pend, SUM(fiit_qty) AS qty,"
      " SUM(fiit_icms_credito_valor) AS icms, SUM(fiit_ipi_credito_valor) AS ipi,"
      " SUM(fiit_pis_credito_valor) AS pis, SUM(fiit_cofins_credito_valor) AS cofins,"
      " COALESCE(MIN(fiit_clas_fkey), '') AS cfop FROM Fiscal_Document_In_Item"
      " GROUP BY fiit_fiin_fkey) AS Itens ON Itens.fiit_fiin_fkey = Fiin_Principal.fiin_pkey"
      " LEFT JOIN Fiscal_Document_In_Service ON Fiin_Principal.fiin_pkey = finsv_fiin_fkey"
      // A document issued by a customer is listed even without a supplier record.
      " LEFT JOIN Distributor ON fiin_dist_fkey = dist_pkey"
      " LEFT JOIN Distributor_Type ON dist_dity_fkey = dity_pkey"
      " LEFT JOIN Customer ON fiin_cust_fkey = cust_pkey"
      " LEFT JOIN Almoxarifados ON fiin_almx_fkey = almx_pkey"
      " LEFT JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey"
      " LEFT JOIN Fiscal_Models ON fiin_fimo_fkey = fimo_pkey"
      " LEFT JOIN VOQ_User AS Cuse_Criacao ON fiin_creation_cuse_fkey = Cuse_Criacao.cuse_pkey"
      " LEFT JOIN VOQ_User AS Cuse_Alteracao ON fiin_upda_cuse_fkey = Cuse_Alteracao.cuse_pkey"
      " LEFT JOIN (SELECT topa_fiin_fkey, COUNT(0) AS Qtde, SUM(topa_valu) AS topa_valu"
      " FROM Account_ToPay GROUP BY topa_fiin_fkey) AS X_Fiin"
      " ON Fiin_Principal.fiin_pkey = X_Fiin.topa_fiin_fkey"
      " LEFT JOIN (SELECT klot_fiin_fkey, COUNT(0) AS total FROM Kardex_Lote"
      " GROUP BY klot_fiin_fkey) AS Lotes ON Lotes.klot_fiin_fkey = Fiin_Principal.fiin_pkey"
      " LEFT JOIN (SELECT fioi_fiin_fkey, SUM(COALESCE(seli_criticidade, 0)) AS total"
      " FROM Fiscal_Document_In_Item_Buy_Order_Item"
      " INNER JOIN Buy_Order_Iten ON buoi_pkey = fioi_buoi_fkey"
      " LEFT JOIN Sell_Order_Iten ON buoi_seli_fkey = seli_pkey GROUP BY fioi_fiin_fkey)"
      " AS Criticas ON Criticas.fioi_fiin_fkey = Fiin_Principal.fiin_pkey"
      // The three columns of the referenced document come from one and the same reference.
      " LEFT JOIN LATERAL (SELECT Fiin_Ref.fiin_code AS code, btrim(Dist_Ref.dist_alia) AS alias,"
      " Fiin_Ref.fiin_valu AS total FROM Fiscal_Document_In_CTe_Dependency"
      " INNER JOIN Fiscal_Document_In AS Fiin_Ref"
      " ON fdicd_referenciada_fiin_fkey = Fiin_Ref.fiin_pkey"
      " LEFT JOIN Distributor AS Dist_Ref ON Fiin_Ref.fiin_dist_fkey = Dist_Ref.dist_pkey"
      " WHERE fdicd_fiin_fkey = Fiin_Principal.fiin_pkey ORDER BY fdicd_pkey LIMIT 1) AS Cte_Ref"
      " ON true";
  // The filter picks the documents; their sums still cover every item.
  if (!vb::Trim(clause).empty())
    sql +=
        " WHERE Fiin_Principal.fiin_pkey IN (SELECT fiit_fiin_fkey FROM Fiscal_Document_In_Item"
        " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
        " LEFT JOIN Product ON fiit_prod_fkey = prod_pkey WHERE " +
        clause + ")";
  // The key settles equal dates, so the same documents come back in the same order on each
  // refresh.
  sql += " ORDER BY fiin_date, Fiin_Principal.fiin_pkey";
  st.sql = std::move(sql);
  return st;
}

// One row per item, with document, emitter and product data repeated beside it. Some columns are
// worked out here: a reduction of 30 shows a base of 70 percent, 10 ordered with 4 pending shows 6
// received, and the emitter code is characters 3 to 8 of the key, so "XX001234" shows "001234".
// Delivery days are entry date minus order registration date, 10 for the 1st to the 11th, and 0
// when no order is linked.
Statement analytic_statement(const BrowseFilter& filter) {
  Statement st;
  // As in the synthetic statement, this call also fills st.params, and the clause must enter the
  // text once it is not blank or the parameters would have no placeholders.
  const std::string clause = filter_clause(filter, st.params);
  std::string sql =
      "SELECT ''::text AS \"S\", fiin_code AS \"Número\", fiin_date AS \"Emissão\","
      " fiin_in___date AS \"Entrada\", moty_desc AS \"Movimento\","
      " CASE WHEN fiin_cust_fkey IS NULL THEN btrim(dist_desc) ELSE btrim(cust_desc) END"
      " AS \"Emitente\","
      " substr(CASE WHEN fiin_cust_fkey IS NULL THEN fiin_dist_fkey ELSE fiin_cust_fkey END,"
      " 3, 6) AS \"Cod Emitente\","
      " translate(CASE WHEN fiin_cust_fkey IS NULL THEN dist_docu_01 ELSE cust_docu_01 END,"
      " '.-/', '') AS \"CPF/CNPJ Emitente\","
      " CASE WHEN fiin_cust_fkey IS NULL THEN 'FORNECEDOR' ELSE 'CLIENTE' END"
      " AS \"Espécie Emitente\","
      " btrim(fiit_prod_bar__code) AS \"Código\", fiit_prod_desc AS \"Descrição\","
      " btrim(prod_alia) AS \"Fantasia\", btrim(fact_alia) AS \"Fabricante\","
      " fiit_clas_fkey AS \"CFOP\", fiit_prod_unit AS \"UN\", fiit_qty AS \"Quantidade\","
      " fiit_unit_pric AS \"Preço Unitário\", (fiit_qty * fiit_unit_pric) AS \"Total\","
      " fiit_tax1_rate AS \"%ICMS\", 100.0 - fiit_tax1_redu AS \"%Base ICMS\","
      " fiit_tax2_rate AS \"%IPI\", fiit_qtde_pend AS \"Pendente Recebimento\","
      " fiit_qty - fiit_qtde_pend AS \"Recebido\", fal1_desc AS \"Família N1\","
      " fal2_desc AS \"Família N2\", fal3_desc AS \"Família N3\","
      " fiit_subst_trib_rate AS \"Valor ICMS ST\", prod_localizacao AS \"Localização\","
      " fiit_fiin_fkey, fiin_dist_fkey, fiit_ipi_valor AS \"Valor IPI\","
      " fiit_unit_cust AS \"Custo Nota Unitário\", prod_buy__pric AS \"Custo Reposição Atual\","
      " fiin_type AS \"Série\", fiin_doc_arquivo AS \"Arquivo\","
      " COALESCE((SELECT SUM(fddp_qtde) FROM Fiscal_Document_Out_Dependency"
      " WHERE fddp_origem_fiit_fkey = fiit_pkey), 0) AS \"Qtde Ref\","
      " 0::numeric AS \"Qtde Ref Pendente\","
      " COALESCE((SELECT rrqd_docu_numb FROM RQD WHERE rrqd_origem_fiit_fkey = fiit_pkey"
      " ORDER BY rrqd_pkey LIMIT 1), '') AS \"RQD\","
      " COALESCE(dity_desc, '') AS \"Tipo Fornecedor\", prod_fisc_clas AS \"NCM\","
      " prod_spti_fkey AS \"SPED Tipo\","
      " btrim(COALESCE(Disp.disp_refe, '')) AS \"Código Fornecedor\","
      " btrim(COALESCE(Disp.disp_prod_desc, '')) AS \"Descrição Fornecedor\","
      " COALESCE(fiin_memo, '') AS \"Obs Nota\", Pedido.buyo_docu_numb AS \"Pedido Compra\","
      " COALESCE(fiin_in___date::date - Pedido.buyo_regi_date::date, 0) AS \"Entrega (Dias)\","
      " fiit_pkey, fiit_prod_fkey"
      " FROM Fiscal_Document_In_Item"
      " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
      // Every item is listed, whatever record its document or product lacks.
      " LEFT JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey"
      " LEFT JOIN Distributor ON fiin_dist_fkey = dist_pkey"
      " LEFT JOIN Distributor_Type ON dist_dity_fkey = dity_pkey"
      " LEFT JOIN Customer ON fiin_cust_fkey = cust_pkey"
      " LEFT JOIN Factory ON fiit_prod_fact_fkey = fact_pkey"
      " LEFT JOIN Product ON fiit_prod_fkey = prod_pkey"
      " LEFT JOIN FamilyL3 ON prod_fal3_fkey = fal3_pkey"
      " LEFT JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey"
      " LEFT JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey"
      // One supplier's code of the product, so that two records never double the item.
      " LEFT JOIN LATERAL (SELECT disp_refe, disp_prod_desc FROM Distributor_Product"
      " WHERE disp_dist_fkey = fiin_dist_fkey AND disp_prod_fkey = fiit_prod_fkey"
      " ORDER BY disp_pkey LIMIT 1) AS Disp ON true"
      // The order number and the registration date of the same, earliest order of the item.
      " LEFT JOIN LATERAL (SELECT buyo_docu_numb, buyo_regi_date"
      " FROM Fiscal_Document_In_Item_Buy_Order_Item"
      " INNER JOIN Buy_Order ON fioi_buyo_fkey = buyo_pkey WHERE fioi_fiit_fkey = fiit_pkey"
      " ORDER BY buyo_regi_date, buyo_pkey LIMIT 1) AS Pedido ON true";
  // The clause meets the item rows directly, so non-matching items of a listed document stay out.
  // The quarantine subquery uses its own aliases, Item_Pai and Lote_Pai, which keeps its tables
  // apart from the outer ones.
  if (!vb::Trim(clause).empty()) sql += " WHERE " + clause;
  // Items of one document stay together, since the document key is sorted before the item key.
  sql += " ORDER BY fiin_date, fiin_pkey, fiit_pkey";
  st.sql = std::move(sql);
  return st;
}

// Offers inbound types that issue a document and have moty_stat 0. They are sorted by description,
// although the text begins with the code; the key settles equal descriptions.
std::vector<KeyedText> entry_movement_types(db::Connection& conn) {
  std::vector<KeyedText> out;
  for (db::Recordset rs = conn.open(
           "SELECT moty_pkey, upper(COALESCE(moty_code, '') || ' - ' || COALESCE(moty_desc, ''))"
           " FROM Moviment_Type WHERE moty_stat = 0 AND moty_gera_nota = 1 AND moty_tipo = 'E'"
           " ORDER BY moty_desc, moty_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), text(rs, 1)});
  return out;
}

// The model with key '0' sorts as 'aaa' instead of by its description, which puts it ahead of
// descriptions that sort later than that.
std::vector<KeyedText> fiscal_models(db::Connection& conn) {
  std::vector<KeyedText> out;
  for (db::Recordset rs = conn.open(
           "SELECT fimo_pkey, fimo_pkey || ' - ' || COALESCE(fimo_desc, '') || ' [' ||"
           " COALESCE(fimo_sigla, '') || ']' FROM Fiscal_Models"
           " ORDER BY CASE WHEN fimo_pkey = '0' THEN 'aaa' ELSE fimo_desc END, fimo_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), text(rs, 1)});
  return out;
}

namespace {
// Gives the first column of the first row. An unknown key and an empty column both come back as
// "", so a caller cannot tell them apart by the result.
std::string one(db::Connection& conn, const char* sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {Value(key)});
  return rs.EOF_() ? std::string() : text(rs, 0);
}
}  // namespace

std::string customer_name(db::Connection& conn, const std::string& key) {
  return one(conn, "SELECT cust_desc FROM Customer WHERE cust_pkey = $1", key);
}
std::string customer_code(db::Connection& conn, const std::string& key) {
  return one(conn, "SELECT cust_code FROM Customer WHERE cust_pkey = $1", key);
}
std::string supplier_name(db::Connection& conn, const std::string& key) {
  return one(conn, "SELECT dist_desc FROM Distributor WHERE dist_pkey = $1", key);
}
std::string supplier_code(db::Connection& conn, const std::string& key) {
  return one(conn, "SELECT dist_code FROM Distributor WHERE dist_pkey = $1", key);
}
// The CFOP code is itself the key of Fiscal_Classification, so it needs no lookup before this one.
std::string cfop_description(db::Connection& conn, const std::string& cfop) {
  return one(conn, "SELECT clas_desc FROM Fiscal_Classification WHERE clas_pkey = $1", cfop);
}

namespace {
// A column name cannot be bound, so it is formatted into the text and must be a constant chosen in
// code, as both callers do; the value is bound. When two products share the value, the one with
// the lowest key is returned.
std::optional<ProductRef> product_where(db::Connection& conn, const char* column,
                                        const std::string& value) {
  db::Recordset rs = conn.open(fmt::format("SELECT prod_pkey, prod_bar__code, prod_desc FROM"
                                           " Product WHERE {} = $1 ORDER BY prod_pkey LIMIT 1",
                                           column),
                               {Value(value)});
  if (rs.EOF_()) return std::nullopt;
  return ProductRef{text(rs, 0), text(rs, 1), text(rs, 2)};
}
}  // namespace

std::optional<ProductRef> product_by_code(db::Connection& conn, const std::string& code) {
  return product_where(conn, "prod_bar__code", code);
}
std::optional<ProductRef> product_by_key(db::Connection& conn, const std::string& key) {
  return product_where(conn, "prod_pkey", key);
}

// The supplier's name is read whoever issued the document, while the alias follows the emitter: a
// blank or null customer key takes the supplier's alias, another key the customer's. Fields are
// read by position, so a column added to the statement belongs at its end.
std::optional<DocumentFacts> document_facts(db::Connection& conn, const std::string& fiin_pkey) {
  db::Recordset rs = conn.open(
      "SELECT fiin_code, fiin_type, fiin_dist_fkey, fiin_cust_fkey, COALESCE(dist_desc, ''),"
      " CASE WHEN btrim(COALESCE(fiin_cust_fkey, '')) = '' THEN dist_alia ELSE cust_alia END,"
      " COALESCE(fiin_inspecao, 0) <> 0"
      " FROM Fiscal_Document_In LEFT JOIN Distributor ON fiin_dist_fkey = dist_pkey"
      " LEFT JOIN Customer ON fiin_cust_fkey = cust_pkey WHERE fiin_pkey = $1",
      {Value(fiin_pkey)});
  if (rs.EOF_()) return std::nullopt;
  DocumentFacts f;
  f.code = text(rs, 0);
  f.series = text(rs, 1);
  f.supplier = text(rs, 2);
  f.customer = text(rs, 3);
  f.supplier_name = text(rs, 4);
  f.emitter_alias = text(rs, 5);
  // The statement already compares the flag with 0, counting null as 0, so this column is a plain
  // boolean.
  f.inspection = rs.Fields(6).Value().to_bool();
  return f;
}

// Counts distinct orders, not links: five item links to two orders give 2. Documents are matched
// by number and supplier without the series, so the links of several documents under the same
// number are counted together.
long buy_order_count(db::Connection& conn, const std::string& number, const std::string& supplier) {
  db::Recordset rs = conn.open(
      "SELECT COUNT(DISTINCT fioi_buyo_fkey) FROM Fiscal_Document_In_Item_Buy_Order_Item"
      " INNER JOIN Fiscal_Document_In ON fioi_fiin_fkey = fiin_pkey"
      " WHERE fiin_code = $1 AND fiin_dist_fkey = $2",
      {Value(number), Value(supplier)});
  return rs.EOF_() ? 0 : static_cast<long>(rs.Fields(0).Value().to_long());
}

// One entry per item in item key order; a product on two items appears twice.
std::vector<std::string> item_products(db::Connection& conn, const std::string& fiin_pkey) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn.open("SELECT fiit_prod_fkey FROM Fiscal_Document_In_Item"
                                    " WHERE fiit_fiin_fkey = $1 ORDER BY fiit_pkey",
                                    {Value(fiin_pkey)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(text(rs, 0));
  return out;
}

// The WHERE tests the flag in the same statement that clears it. If two users release the same
// document, the second changes no row and gets false, and the first one's user, time and memo
// stay. An absent memo is stored as null, a given but empty one as an empty text.
bool release_inspection(db::Connection& conn, const std::string& fiin_pkey,
                        const std::string& cuse_pkey, const std::optional<std::string>& memo) {
  return conn.execute(
             "UPDATE Fiscal_Document_In SET fiin_inspecao = 0, fiin_inspecao_cuse_fkey = $2,"
             " fiin_inspecao_data = to_char(GETDATE(), 'YYYY-MM-DD HH24:MI:SS'),"
             " fiin_inspecao_memo = $3"
             " WHERE fiin_pkey = $1 AND COALESCE(fiin_inspecao, 0) <> 0",
             {Value(fiin_pkey), Value(cuse_pkey), memo ? Value(*memo) : Value::null()}) > 0;
}

// Replaces the whole set of tagged documents by the given ones under a fresh tag. Clearing and
// marking share one transaction, so other sessions see the old set or the new one, not the gap
// between. An empty list clears the tags and still returns a new tag that no document carries; a
// key without a document is passed over.
std::string tag_for_integration(db::Connection& conn, const std::vector<std::string>& fiin_pkeys) {
  Marn_Generic::TransactionScope tx(conn, "frm_Fiscal_Document_In_Maint.Gerar_XML_Integracao()");
  // NEWID() is not a PostgreSQL built-in, so the database itself has to define it.
  db::Recordset rs = conn.open("SELECT NEWID() AS Id");
  const std::string tag = rs.Fields(0).Value().text_or_empty();
  // Must come before the loop, or it would wipe the new tags too. The condition spares untagged
  // rows a pointless rewrite.
  conn.execute(
      "UPDATE Fiscal_Document_In SET fiin_selected_tag = NULL WHERE fiin_selected_tag IS NOT NULL");
  for (const std::string& key : fiin_pkeys)
    conn.execute("UPDATE Fiscal_Document_In SET fiin_selected_tag = $2 WHERE fiin_pkey = $1",
                 {Value(key), Value(tag)});
  // The tag is returned after the commit, so by then the marked documents can be found from other
  // connections.
  tx.commit();
  return tag;
}

namespace {
// One lock for the whole database: the tags are one shared set.
constexpr const char* kIntegrationLock = "hashtext('GERA_XML_ENTRADA')";
}  // namespace

// Does not wait: false means another database session holds the lock. It belongs to the session,
// not to a transaction, so a commit or rollback leaves it in place until it is unlocked or the
// connection ends. The same session can take it again, and each success then needs its own unlock.
bool hold_integration(db::Connection& conn) {
  db::Recordset rs = conn.open(fmt::format("SELECT pg_try_advisory_lock({})", kIntegrationLock));
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

// Call it on the connection where hold_integration returned true, once per success; another
// connection cannot give up this lock.
void release_integration(db::Connection& conn) {
  conn.execute(fmt::format("SELECT pg_advisory_unlock({})", kIntegrationLock));
}

}  // namespace purchasing::inbound::browse
