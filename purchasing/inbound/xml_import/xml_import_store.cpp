/*
 * Reads a staged NF-e out of the NFE_ tables, matches its issuer and item codes against the
 * registered parties and products, and writes the user's decisions back. The usual path goes from
 * the header, party, total and item queries, through the reference and product lookups that
 * propose a link per item, to import_rows, which stores the links. Nothing is kept between calls:
 * state lives in the database, and the Issuer value selects which of two parallel reference tables
 * a statement addresses. Recordsets are read by position, so each SELECT list and the code that
 * reads it must change together. Single lookups report a missing row as nullopt or an empty
 * string, while import_rows throws ImportRefused and relies on its transaction to leave nothing
 * behind.
 */
#include "purchasing/inbound/xml_import/xml_import_store.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace purchasing::xml_import::store {
namespace {

using core::trimmed;

// The cast picks one fixed integer type for db::Value, since std::int64_t is long on some
// platforms and long long on others.
db::Value id_value(std::int64_t id) { return db::Value(static_cast<long long>(id)); }

// Table and column names cannot be bound as parameters, so they are concatenated into the SQL.
// They come from the literals here and in col, while values travel as $n parameters.
const char* refs_table(Issuer k) {
  return k == Issuer::Supplier ? "Distributor_Product" : "Customer_Product";
}
// The column names of the reference table differ only by their prefix.
std::string col(Issuer k, const char* suffix) {
  // For example, the suffix "refe" gives disp_refe for a supplier and cusp_refe for a customer. A
  // suffix passed here must exist in both tables.
  return std::string(k == Issuer::Supplier ? "disp_" : "cusp_") + suffix;
}
// Gives disp_dist_fkey or cusp_cust_fkey, the one column whose suffix differs between the two
// tables as well as its prefix.
std::string party_col(Issuer k) {
  return col(k, k == Issuer::Supplier ? "dist_fkey" : "cust_fkey");
}

// Reads by position, so the SELECT lists of issuer and recipient must both start with the same
// eight columns in this order. The `issuer` flag says whether fields 8 to 13 were selected too;
// for a recipient they do not exist in the row and those members stay empty.
StagedParty party_of(const db::Recordset& rs, bool issuer) {
  StagedParty p;
  p.document = trimmed(rs, 0);
  p.name = trimmed(rs, 1);
  p.street = trimmed(rs, 2);
  p.number = trimmed(rs, 3);
  p.district = trimmed(rs, 4);
  p.zip = trimmed(rs, 5);
  p.city = trimmed(rs, 6);
  p.state = trimmed(rs, 7);
  if (issuer) {
    p.trade_name = trimmed(rs, 8);
    p.state_registration = trimmed(rs, 9);
    p.city_registration = trimmed(rs, 10);
    p.complement = trimmed(rs, 11);
    p.city_code = trimmed(rs, 12);
    p.phone = trimmed(rs, 13);
  }
  return p;
}

// The product columns (kProductColumns) from field `first` on.
ProductBrief brief_of(const db::Recordset& rs, int first = 0) {
  // `first` is 0 when the product columns open the row and 1 when the searched code comes before
  // them, as in products_by_codes.
  ProductBrief p;
  p.key = trimmed(rs, first);
  p.code = trimmed(rs, first + 1);
  p.description = trimmed(rs, first + 2);
  p.unit = trimmed(rs, first + 3);
  p.type = trimmed(rs, first + 4);
  // A Null or empty prod_progr_id becomes 0, the value import_rows also treats as "not a grade
  // parent".
  const db::Value progr = rs.Fields(first + 5).Value();
  p.progr_id = progr.is_null() || progr.is_empty() ? 0 : static_cast<long>(progr.to_long());
  return p;
}

// Many codes travel as one text that the server splits at the unit separator (chr 31), each
// code compared as it stands.
std::string joined_codes(const std::vector<std::string>& codes) {
  // The separator goes before each code but the first, so {"A", "B"} becomes A, chr 31, B. A code
  // must not contain that character itself, or the server would split it in two and neither half
  // would answer for the original.
  std::string joined;
  for (std::size_t i = 0; i < codes.size(); ++i) joined += (i ? "\x1f" : "") + codes[i];
  return joined;
}

// The order is a contract with brief_of. product_by_reference spells out the same six columns with
// an alias, so a column added here has to be added there too.
constexpr const char* kProductColumns =
    "prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type, prod_progr_id";

}  // namespace

// The issue date stays a db::Value instead of becoming text, so a Null date reaches the caller as
// Null.
std::optional<StagedHeader> header(db::Connection& conn, std::int64_t ide_id) {
  db::Recordset rs = conn.open(
      "SELECT ide_nNf, ide_serie, ide_chave_acesso, ide_natOp, ide_tpNf, ide_dEmi"
      " FROM NFE_IDE WHERE ide_id = $1",
      {id_value(ide_id)});
  if (rs.EOF_()) return std::nullopt;
  return StagedHeader{trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2),
                      trimmed(rs, 3), trimmed(rs, 4), rs.Fields(5).Value()};
}

// A row that is already gone is not reported here: the update then touches nothing. import_rows
// finds that out later through its own row count.
void keep_staged(db::Connection& conn, std::int64_t ide_id) {
  conn.execute("UPDATE NFE_IDE SET ide_regi_date = GETDATE() WHERE ide_id = $1",
               {id_value(ide_id)});
}

// Selects the eight columns shared with recipient first and the six registration values after
// them, as party_of expects.
std::optional<StagedParty> issuer(db::Connection& conn, std::int64_t ide_id) {
  db::Recordset rs = conn.open(
      "SELECT emit_CNPJ_CPF, emit_xNome, emit_Lgr, emit_Nro, emit_xBairro, emit_Cep, emit_xMun,"
      " emit_Uf, emit_xFant, emit_IE, emit_IM, emit_Cpl, emit_cMun, emit_xFone"
      " FROM NFE_Emit WHERE emit_ide_id = $1 LIMIT 1",
      {id_value(ide_id)});
  if (rs.EOF_()) return std::nullopt;
  return party_of(rs, true);
}

// Only the eight shared columns are selected, hence the `false` passed to party_of.
std::optional<StagedParty> recipient(db::Connection& conn, std::int64_t ide_id) {
  db::Recordset rs = conn.open(
      "SELECT dest_CNPJ_CPF, dest_xNome, dest_Lgr, dest_Nro, dest_xBairro, dest_Cep, dest_xMun,"
      " dest_Uf FROM NFE_Dest WHERE dest_ide_id = $1 LIMIT 1",
      {id_value(ide_id)});
  if (rs.EOF_()) return std::nullopt;
  return party_of(rs, false);
}

// The values are handed over by position, with no names attached, so reordering the SELECT list
// would silently put amounts into the wrong fields of the caller.
std::optional<std::vector<db::Value>> totals(db::Connection& conn, std::int64_t ide_id) {
  db::Recordset rs = conn.open(
      "SELECT total_vBC, total_vIcms, total_vBcST, total_vST, total_vIPI, total_vProd,"
      " total_vFrete, total_vSeg, total_vOutro, total_vDesc, total_vNF, total_vPIS,"
      " total_vCOFINS, total_vII FROM NFE_Total WHERE total_ide_id = $1 LIMIT 1",
      {id_value(ide_id)});
  if (rs.EOF_()) return std::nullopt;
  std::vector<db::Value> out;
  for (int i = 0; i < rs.field_count(); ++i) out.push_back(rs.Fields(i).Value());
  return out;
}

// One statement returns a single row holding the header's totals followed by the item sums in the
// same order, and the two halves are then compared pairwise. An empty result means either that all
// totals agree or that there is no NFE_Total row, so a caller that cares must tell these apart
// itself.
std::vector<TotalDifference> total_differences(db::Connection& conn, std::int64_t ide_id) {
  struct Total {
    const char* caption;
    const char* header;  // the NFE_Total column
    const char* items;   // the sum over the items
  };
  // Each entry drives the SELECT list, the GROUP BY and the comparison, so a new total needs only
  // a new entry. The last one rebuilds the document total: products of 100.00 with a discount of
  // 10.00, ICMS ST of 5.00 and freight of 8.00 give 103.00, and a header saying 103.01 is
  // reported. Amounts are coalesced one by one there because a single Null would turn the whole
  // item's expression into Null and drop it from the sum.
  static constexpr Total kTotals[] = {
      {"Valor dos produtos (vProd)", "total_vProd", "sum(coalesce(prod_vProd, 0))"},
      {"Frete (vFrete)", "total_vFrete", "sum(coalesce(prod_vFrete, 0))"},
      {"Seguro (vSeg)", "total_vSeg", "sum(coalesce(prod_vSeg, 0))"},
      {"Desconto (vDesc)", "total_vDesc", "sum(coalesce(prod_vDesc, 0))"},
      {"Outras despesas (vOutro)", "total_vOutro", "sum(coalesce(prod_vOutro, 0))"},
      {"Base do ICMS (vBC)", "total_vBC", "sum(coalesce(icms_vBc, 0))"},
      {"ICMS (vICMS)", "total_vIcms", "sum(coalesce(icms_vIcms, 0))"},
      {"ICMS desonerado (vICMSDeson)", "total_vICMSDeson", "sum(coalesce(icms_vICMSDeson, 0))"},
      {"Base do ICMS ST (vBCST)", "total_vBcST", "sum(coalesce(icms_vBCST, 0))"},
      {"ICMS ST (vST)", "total_vST", "sum(coalesce(icms_vIcmsSt, 0))"},
      {"FCP (vFCP)", "total_vFCP", "sum(coalesce(icms_vFCP, 0))"},
      {"FCP ST (vFCPST)", "total_vFCPST", "sum(coalesce(icms_vFCPST, 0))"},
      {"FCP ST retido (vFCPSTRet)", "total_vFCPSTRet", "sum(coalesce(icms_vFCPSTRet, 0))"},
      {"FCP da UF de destino (vFCPUFDest)", "total_vFCPUFDest",
       "sum(coalesce(icms_vFCPUFDest, 0))"},
      {"DIFAL da UF de destino (vICMSUFDest)", "total_vICMSUFDest",
       "sum(coalesce(icms_vICMSUFDest, 0))"},
      {"DIFAL da UF de origem (vICMSUFRemet)", "total_vICMSUFRemet",
       "sum(coalesce(icms_vICMSUFRemet, 0))"},
      {"IPI (vIPI)", "total_vIPI", "sum(coalesce(ipi_vIpi, 0))"},
      {"IPI devolvido (vIPIDevol)", "total_vIPIDevol", "sum(coalesce(prod_vIPIDevol, 0))"},
      {"Imposto de importação (vII)", "total_vII", "sum(coalesce(ii_vII, 0))"},
      {"PIS (vPIS)", "total_vPIS", "sum(coalesce(pis_vPis, 0))"},
      {"COFINS (vCOFINS)", "total_vCOFINS", "sum(coalesce(cofins_vCofins, 0))"},
      {"Valor total da nota (vNF)", "total_vNF",
       "sum(coalesce(prod_vProd, 0) - coalesce(prod_vDesc, 0) - coalesce(icms_vICMSDeson, 0)"
       " + coalesce(icms_vIcmsSt, 0) + coalesce(icms_vFCPST, 0) + coalesce(prod_vFrete, 0)"
       " + coalesce(prod_vSeg, 0) + coalesce(prod_vOutro, 0) + coalesce(ii_vII, 0)"
       " + coalesce(ipi_vIpi, 0) + coalesce(prod_vIPIDevol, 0))"},
  };
  std::string header, items;
  for (const Total& t : kTotals) {
    // A missing total counts as 0, so it differs only when the items carry an amount. Rounding is
    // applied to the finished sum, not per item: two items of 0.004 add up to 0.008 and compare as
    // 0.01. `header` is reused as the GROUP BY list, which has to repeat the non-aggregated
    // expressions; `items` starts with a comma because it is appended to it.
    header += std::string(header.empty() ? "" : ", ") + "round(coalesce(" + t.header + ", 0), 2)";
    items += std::string(", round(coalesce(") + t.items + ", 0), 2)";
  }
  // The LEFT JOINs keep the header row when there are no items, and keep an item that lacks one of
  // the taxes; the missing amounts count as 0. The sums depend on each tax table holding at most
  // one row per item, since a second row would repeat that item's amounts in all the other sums.
  db::Recordset rs = conn.open(
      "SELECT " + header + items +
          " FROM NFE_Total LEFT JOIN NFE_Prod ON prod_ide_id = total_ide_id"
          " LEFT JOIN NFE_ICMS ON icms_prod_id = prod_id LEFT JOIN NFE_IPI ON ipi_prod_id = prod_id"
          " LEFT JOIN NFE_PIS ON pis_prod_id = prod_id"
          " LEFT JOIN NFE_COFINS ON cofins_prod_id = prod_id"
          " LEFT JOIN NFE_II ON ii_prod_id = prod_id WHERE total_ide_id = $1"
          " GROUP BY " +
          header,
      {id_value(ide_id)});
  std::vector<TotalDifference> out;
  if (rs.EOF_()) return out;
  const int n = static_cast<int>(std::size(kTotals));
  for (int i = 0; i < n; ++i) {
    // With the 22 entries of kTotals, vProd is field 0 and its item sum is field 22. Both sides
    // arrive rounded to 2 decimals, so plain inequality means a difference of at least one cent
    // and no tolerance is needed.
    const vb::Currency h = rs.Fields(i).Value().to_currency();
    const vb::Currency s = rs.Fields(n + i).Value().to_currency();
    if (h != s) out.push_back({kTotals[i].caption, h, s});
  }
  return out;
}

// The code is trimmed before the comparison because the column is matched by equality.
std::string city_name(db::Connection& conn, const std::string& ibge_code) {
  db::Recordset rs = conn.open("SELECT city_desc FROM Cities WHERE city_ibge_code = $1",
                               {db::Value(vb::Trim(ibge_code))});
  return rs.EOF_() ? std::string() : trimmed(rs, 0);
}

// The grid addresses these columns by position, so their number must stay equal to kItemColumns
// and new ones shift whatever follows them. Columns selected as '' have no staged source here;
// prod_pkey is among them, so a link that import_rows stored earlier is not returned. prod_id
// breaks ties between equal item numbers, which keeps the row order stable, and it is the key
// import_rows needs to find the row again. A tax the item does not have shows as 0 or empty text
// instead of Null.
db::Recordset items(db::Connection& conn, std::int64_t ide_id) {
  // The total is cut to 2 decimals as a numeric of its own precision, so no item's product of
  // quantity and price overflows it.
  return conn.open(
      "SELECT '' AS \"S\", '' AS \"C\", p.prod_cProd AS \"Codigo Forn\","
      " p.prod_xProd AS \"Descrição Forn\", '' AS \"Codigo Sistema\","
      " '' AS \"Descrição Sistema\", p.prod_uCom AS \"UN\", p.prod_qCom AS \"Qtde\","
      " p.prod_vUnCom AS \"Unitário\","
      " ROUND(COALESCE(p.prod_qCom, 0) * COALESCE(p.prod_vUnCom, 0), 2) AS \"Total\","
      " '' AS \"xPed\", '' AS \"nItemPed\", '' AS \"Tipo Movimento\","
      " COALESCE(i.icms_orig, '') AS \"Origem\", COALESCE(i.icms_cst, '') AS \"CST ICMS\","
      " COALESCE(i.icms_vBc, 0) AS \"ICMS BC\", COALESCE(i.icms_pIcms, 0) AS \"ICMS Aliq\","
      " COALESCE(i.icms_vIcms, 0) AS \"ICMS Valor\", COALESCE(i.icms_vBCST, 0) AS \"ICMS ST BC\","
      " COALESCE(i.icms_pMvast, 0) AS \"ICMS ST IVA\","
      " COALESCE(i.icms_vIcmsSt, 0) AS \"ICMS ST Valor\", COALESCE(i.icms_csosn, '') AS \"CSOSN\","
      " COALESCE(ip.ipi_cst, '') AS \"IPI CST\", COALESCE(ip.ipi_vBc, 0) AS \"IPI BC\","
      " COALESCE(ip.ipi_pIpi, 0) AS \"IPI Aliq\", COALESCE(ip.ipi_vIpi, 0) AS \"IPI Valor\","
      " COALESCE(ps.pis_cst, '') AS \"PIS CST\", COALESCE(ps.pis_vBc, 0) AS \"PIS BC\","
      " COALESCE(ps.pis_pPis, 0) AS \"PIS Aliq\", COALESCE(ps.pis_vPis, 0) AS \"PIS Valor\","
      " COALESCE(c.cofins_cst, '') AS \"COFINS CST\", COALESCE(c.cofins_vBc, 0) AS \"COFINS BC\","
      " COALESCE(c.cofins_pCofins, 0) AS \"COFINS Aliq\","
      " COALESCE(c.cofins_vCofins, 0) AS \"COFINS Valor\", COALESCE(ii.ii_vBc, 0) AS \"II BC\","
      " COALESCE(ii.ii_vDespAdu, 0) AS \"II Desp Adu\", COALESCE(ii.ii_vII, 0) AS \"II Valor\","
      " COALESCE(ii.ii_vIOF, 0) AS \"II IOF\", p.prod_nItem, p.prod_cProd, p.prod_cEAN,"
      " p.prod_xProd, p.prod_NCM, p.prod_CFOP, p.prod_uCom AS \"prod_UCOM\", p.prod_qCom,"
      " p.prod_vUnCom, p.prod_uTrib, p.prod_qTrib, p.prod_vUnTrib, p.prod_vProd, p.prod_vFrete,"
      " p.prod_vSeg, p.prod_vDesc, p.prod_vOutro,"
      " COALESCE(i.icms_vBCSTRet, 0) AS icms_vBCSTRet,"
      " COALESCE(i.icms_vICMSSTRet, 0) AS icms_vICMSSTRet,"
      " COALESCE(b.ibscbs_cst, '') AS \"CST IBSCBS\","
      " COALESCE(b.ibscbs_cClassTrib, '') AS \"cClassTrib\","
      " COALESCE(b.ibscbs_gIBSCBS_vBC, 0) AS \"gIBSCBS_vBC\","
      " COALESCE(b.ibscbs_gIBSCBS_gIBSUF_pIBSUF, 0) AS \"pIBSUF\","
      " COALESCE(b.ibscbs_gIBSCBS_gIBSUF_vIBSUF, 0) AS \"vIBSUF\","
      " COALESCE(b.ibscbs_gIBSCBS_gIBSMun_pIBSMun, 0) AS \"pIBSMun\","
      " COALESCE(b.ibscbs_gIBSCBS_gIBSMun_vIBSMun, 0) AS \"vIBSMun\","
      " COALESCE(b.ibscbs_gIBSCBS_gCBS_pCBS, 0) AS \"pCBS\","
      " COALESCE(b.ibscbs_gIBSCBS_gCBS_vCBS, 0) AS \"vCBS\", p.prod_id, '' AS prod_pkey,"
      " '' AS \"Conferido\", p.prod_qCom AS \"Qtde_Original\","
      " p.prod_vUnCom AS \"Unitario_Original\", p.prod_uCom AS \"UN_Original\","
      " 1 AS \"Fator_Conversao\", '' AS \"buoi_Pkey\", '' AS buyo_pkey"
      " FROM NFE_Prod p"
      " LEFT JOIN NFE_ICMS i ON i.icms_prod_id = p.prod_id"
      " LEFT JOIN NFE_IPI ip ON ip.ipi_prod_id = p.prod_id"
      " LEFT JOIN NFE_PIS ps ON ps.pis_prod_id = p.prod_id"
      " LEFT JOIN NFE_COFINS c ON c.cofins_prod_id = p.prod_id"
      " LEFT JOIN NFE_II ii ON ii.ii_prod_id = p.prod_id"
      " LEFT JOIN NFE_IBSCBS b ON b.ibscbs_prod_id = p.prod_id"
      " WHERE p.prod_ide_id = $1 ORDER BY p.prod_nItem, p.prod_id",
      {id_value(ide_id)});
}

// Only the stored document is reduced to digits by the query; the caller must already have
// stripped `digits`, so "12.345" would find nobody where "12345" could. The early return keeps an
// absent document from being compared with parties whose own document has no digits.
std::string party_by_document(db::Connection& conn, Issuer kind, const std::string& digits) {
  if (digits.empty()) return {};
  const bool supplier = kind == Issuer::Supplier;
  db::Recordset rs = conn.open(
      supplier ? "SELECT dist_pkey FROM Distributor"
                 " WHERE dbo.Fc_QIX_Pegar_Numeros(dist_docu_01) = $1 ORDER BY dist_pkey LIMIT 1"
               : "SELECT cust_pkey FROM Customer"
                 " WHERE dbo.Fc_QIX_Pegar_Numeros(cust_docu_01) = $1 ORDER BY cust_pkey LIMIT 1",
      {db::Value(digits)});
  return rs.EOF_() ? std::string() : trimmed(rs, 0);
}

// Series and number are compared exactly as given, so the caller does the zero-filling: number 123
// has to arrive as "0000000123". There is no EOF test because COUNT(*) without grouping returns
// one row even when nothing matches.
long documents_entered(db::Connection& conn, Issuer kind, const std::string& party_key,
                       const std::string& serie, const std::string& numero) {
  db::Recordset rs = conn.open(
      kind == Issuer::Supplier ? "SELECT COUNT(*) FROM Fiscal_Document_In WHERE fiin_dist_fkey = $1"
                                 " AND fiin_type = $2 AND fiin_code = $3"
                               : "SELECT COUNT(*) FROM Fiscal_Document_In WHERE fiin_cust_fkey = $1"
                                 " AND fiin_type = $2 AND fiin_code = $3",
      {db::Value(party_key), db::Value(serie), db::Value(numero)});
  return static_cast<long>(rs.Fields(0).Value().to_long());
}

// A blank key returns before the query, so an NF-e without one is not matched to documents that
// also lack it. The optional separates "no such document" from a document whose number is empty.
std::optional<std::string> document_with_access_key(db::Connection& conn,
                                                    const std::string& access_key) {
  if (vb::Trim(access_key).empty()) return std::nullopt;
  db::Recordset rs = conn.open(
      "SELECT fiin_code FROM Fiscal_Document_In WHERE fiin_nfe_chave_acesso = $1"
      " ORDER BY fiin_pkey LIMIT 1",
      {db::Value(vb::Trim(access_key))});
  if (rs.EOF_()) return std::nullopt;
  return trimmed(rs, 0);
}

std::vector<std::optional<Reference>> references(db::Connection& conn, Issuer kind,
                                                 const std::string& issuer_key,
                                                 const std::vector<std::string>& refes) {
  // DISTINCT ON keeps the first row per code in the ORDER BY, here the lowest sequence and then
  // the lowest key. The product conditions apply before that choice, so a reference to an inactive
  // product or a grade child does not hide a later usable one. The movement type is a LEFT JOIN
  // because a reference may have none.
  const std::string sql =
      "SELECT DISTINCT ON (c.code) c.code, r." + col(kind, "prod_fkey") +
      ", p.prod_bar__code, p.prod_desc, r." + col(kind, "moty_fkey") +
      ", m.moty_code, m.moty_desc, r." + col(kind, "fator_conversao") + ", p.prod_unit" +
      " FROM unnest(string_to_array($2, chr(31))) AS c(code) JOIN " + refs_table(kind) +
      " r ON r." + col(kind, "refe") + " = c.code AND r." + party_col(kind) +
      " = $1 JOIN Product p ON p.prod_pkey = r." + col(kind, "prod_fkey") +
      " LEFT JOIN Moviment_Type m ON m.moty_pkey = r." + col(kind, "moty_fkey") +
      " WHERE p.prod_grade_pai_prod_fkey IS NULL AND p.prod_type = '2' ORDER BY c.code, r." +
      col(kind, "seq") + ", r." + col(kind, "pkey");
  db::Recordset rs = conn.open(sql, {db::Value(issuer_key), db::Value(joined_codes(refes))});
  // Codes are put in upper case both when stored and when looked up, so the match back to the
  // request does not depend on case. They are read with text_of instead of trimmed, so that the
  // key keeps the form in which the code was sent.
  std::map<std::string, Reference> found;
  // Reference is filled in member order, which is not the column order: prod_unit is column 8 but
  // comes fourth, ahead of the movement type in columns 4 to 6 and the factor in column 7.
  for (; !rs.EOF_(); rs.MoveNext())
    found[vb::UCase(core::text_of(rs, 0))] =
        Reference{trimmed(rs, 1), trimmed(rs, 2), trimmed(rs, 3), trimmed(rs, 8),
                  trimmed(rs, 4), trimmed(rs, 5), trimmed(rs, 6), rs.Fields(7).Value()};
  std::vector<std::optional<Reference>> out;
  // The result has the length and order of `refes`, so callers can pair the two by index. If only
  // A1 is known, {"A1", "B2", "A1"} gives a reference, nullopt and the same reference again.
  for (const std::string& c : refes) {
    const auto it = found.find(vb::UCase(c));
    out.push_back(it == found.end() ? std::nullopt : std::optional<Reference>(it->second));
  }
  return out;
}

// Inactive products are returned as well; a caller that needs an active one has to look at `type`.
std::optional<ProductBrief> product(db::Connection& conn, const std::string& key) {
  db::Recordset rs =
      conn.open(std::string("SELECT ") + kProductColumns + " FROM Product WHERE prod_pkey = $1",
                {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return brief_of(rs);
}

// Takes the highest sequence, whereas references takes the lowest, and does not filter on product
// type or grade. NULLS LAST is needed because PostgreSQL puts Nulls first in descending order: of
// the sequences 3, 7 and Null, 7 must win.
std::optional<ProductBrief> product_by_reference(db::Connection& conn, Issuer kind,
                                                 const std::string& issuer_key,
                                                 const std::string& refe) {
  db::Recordset rs = conn.open(
      std::string("SELECT p.prod_pkey, p.prod_bar__code, p.prod_desc, p.prod_unit, p.prod_type,"
                  " p.prod_progr_id FROM ") +
          refs_table(kind) + " r JOIN Product p ON p.prod_pkey = r." + col(kind, "prod_fkey") +
          " WHERE r." + party_col(kind) + " = $1 AND r." + col(kind, "refe") + " = $2 ORDER BY r." +
          col(kind, "seq") + " DESC NULLS LAST LIMIT 1",
      {db::Value(issuer_key), db::Value(refe)});
  if (rs.EOF_()) return std::nullopt;
  return brief_of(rs);
}

// Looked up by prod_id alone, without checking which NF-e the item belongs to.
std::optional<StagedItem> staged_item(db::Connection& conn, std::int64_t prod_id) {
  db::Recordset rs = conn.open(
      "SELECT prod_cProd, prod_cEAN, prod_xProd, prod_NCM FROM NFE_Prod WHERE prod_id = $1",
      {id_value(prod_id)});
  if (rs.EOF_()) return std::nullopt;
  return StagedItem{trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2), trimmed(rs, 3)};
}

// Works like references, with one query for all codes and an answer per position, but against the
// product's own code and without regard to the issuer. Inactive products are not filtered out. The
// column list needs no alias because the unnested set exposes only `code`.
std::vector<std::optional<ProductBrief>> products_by_codes(db::Connection& conn,
                                                           const std::vector<std::string>& codes) {
  db::Recordset rs =
      conn.open(std::string("SELECT DISTINCT ON (c.code) c.code, ") + kProductColumns +
                    " FROM unnest(string_to_array($1, chr(31))) AS c(code) JOIN Product p ON"
                    " p.prod_bar__code = c.code ORDER BY c.code, p.prod_pkey",
                {db::Value(joined_codes(codes))});
  std::map<std::string, ProductBrief> found;
  // Field 0 is the searched code, so the product columns start at 1.
  for (; !rs.EOF_(); rs.MoveNext()) found[vb::UCase(core::text_of(rs, 0))] = brief_of(rs, 1);
  std::vector<std::optional<ProductBrief>> out;
  for (const std::string& c : codes) {
    const auto it = found.find(vb::UCase(c));
    out.push_back(it == found.end() ? std::nullopt : std::optional<ProductBrief>(it->second));
  }
  return out;
}

// The two tables follow different rules. A supplier may have several codes for one product, so the
// insert is skipped only when product, supplier and code all match, and the answer is true either
// way. A reference that already exists keeps its old description.
bool add_reference(db::Connection& conn, Issuer kind, const std::string& product,
                   const std::string& issuer_key, const std::string& refe,
                   const std::string& description) {
  if (kind == Issuer::Supplier) {
    conn.execute(
        "INSERT INTO Distributor_Product (disp_prod_fkey, disp_dist_fkey, disp_refe,"
        " disp_prod_desc) SELECT $1, $2, $3, $4 WHERE NOT EXISTS (SELECT 1 FROM"
        " Distributor_Product WHERE disp_prod_fkey = $1 AND disp_dist_fkey = $2"
        " AND disp_refe = $3)",
        {db::Value(product), db::Value(issuer_key), db::Value(refe), db::Value(description)});
    return true;
  }
  // One reference per product and customer (its key): another code of that customer stays.
  db::Recordset rs = conn.open(
      "INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey, cusp_refe,"
      " cusp_prod_desc) VALUES ($1 || $2, $1, $2, $3, $4) ON CONFLICT (cusp_pkey) DO NOTHING"
      " RETURNING 1",
      {db::Value(product), db::Value(issuer_key), db::Value(refe), db::Value(description)});
  // RETURNING yields a row only when the insert took place; on a key conflict the recordset is
  // empty.
  if (!rs.EOF_()) return true;
  // Tells the two kinds of conflict apart. If product P1 and customer C9 already share the code A,
  // adding A again returns true, while adding B returns false and leaves A in place.
  db::Recordset same =
      conn.open("SELECT 1 FROM Customer_Product WHERE cusp_pkey = $1 || $2 AND cusp_refe = $3",
                {db::Value(product), db::Value(issuer_key), db::Value(refe)});
  return !same.EOF_();
}

// All three values must match, so the issuer's other codes for the product remain. Deleting a
// reference that does not exist is not an error.
void delete_reference(db::Connection& conn, Issuer kind, const std::string& product,
                      const std::string& issuer_key, const std::string& refe) {
  conn.execute("DELETE FROM " + std::string(refs_table(kind)) + " WHERE " + col(kind, "prod_fkey") +
                   " = $1 AND " + party_col(kind) + " = $2 AND " + col(kind, "refe") + " = $3",
               {db::Value(product), db::Value(issuer_key), db::Value(refe)});
}

// A Null moty_stat counts as 0, so such types are offered too. The key as second sort column keeps
// types with equal descriptions in a fixed order.
std::vector<MovementChoice> inbound_movement_types(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT moty_pkey, moty_code, moty_desc FROM Moviment_Type"
      " WHERE moty_entrada_notas AND COALESCE(moty_stat, 0) = 0 ORDER BY moty_desc, moty_pkey");
  std::vector<MovementChoice> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, 0), core::text_of(rs, 1) + " - " + trimmed(rs, 2)});
  return out;
}

// An unknown key and a Null setting both answer false, so an order is demanded only where the type
// says so.
bool movement_requires_order(db::Connection& conn, const std::string& moty_key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(moty_exigir_pedido_compra, 0) FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(moty_key)});
  return !rs.EOF_() && core::flag(rs, 0);
}

// The order is lock, check, write. The staged items are locked first and the products second, then
// all rows are checked, and only after that does the first write happen. Either ImportRefused
// leaves the function before tx.commit(), so rows written earlier in the loop do not survive. An
// empty `rows` passes straight through to the NCM update and the commit.
void import_rows(db::Connection& conn, std::int64_t ide_id, Issuer kind,
                 const std::string& issuer_key, const std::vector<ImportRow>& rows) {
  Marn_Generic::TransactionScope tx(conn, "frm_Fiscal_Document_In_XML.cmdImportar_Click");
  // Holds the staged rows until the transaction ends, so a concurrent clean-up cannot delete them
  // halfway through. If it deleted them beforehand, nothing is locked here and the row count in
  // the loop reveals it.
  conn.execute("SELECT prod_id FROM NFE_Prod WHERE prod_ide_id = $1 ORDER BY prod_id FOR UPDATE",
               {id_value(ide_id)});
  // The linked products, locked in key order and checked again under the lock.
  std::set<std::string> keys;
  // The set removes duplicates and sorts, so two imports that share products ask for their locks
  // in the same order and do not deadlock on each other over them.
  for (const ImportRow& r : rows) keys.insert(r.product);
  std::set<std::string> active;
  for (const std::string& key : keys) {
    // With the row locked, the type read here cannot be changed by another transaction before this
    // one ends. A key with no product never enters `active` and is refused below like an inactive
    // one.
    db::Recordset rs = conn.open("SELECT prod_type FROM Product WHERE prod_pkey = $1 FOR UPDATE",
                                 {db::Value(key)});
    if (!rs.EOF_() && trimmed(rs, 0) == "2") active.insert(key);
  }
  // A separate pass over the rows in grid order, so the message names the first affected row the
  // user sees, not the first product by key.
  for (const ImportRow& r : rows)
    if (!active.count(r.product))
      throw ImportRefused{"O item na posição Nº  " + std::to_string(r.position) +
                          " - CÓD: " + r.code + " encontra-se INATIVO e não pode ser utilizado."};
  for (const ImportRow& r : rows) {
    // The two keys are handled as a pair: without a buoi, both columns are set to NULL, which also
    // clears values left by an earlier import.
    const db::Value buoi = r.buoi.empty() ? db::Value::null() : db::Value(r.buoi);
    const db::Value buyo = r.buoi.empty() ? db::Value::null() : db::Value(r.buyo);
    // An empty movement type becomes Null through NULLIF, and COALESCE then keeps the stored one.
    // The condition on prod_ide_id confines the update to items of this NF-e, even if a row
    // carries the prod_id of another.
    const std::int64_t written = conn.execute(
        "UPDATE NFE_Prod SET prod_pkey = $2, moty_pkey = COALESCE(NULLIF($3, ''), moty_pkey),"
        " prod_qCom = $4, prod_vUnCom = $5, prod_buoi_pkey = $6, prod_buyo_pkey = $7"
        " WHERE prod_id = $1 AND prod_ide_id = $8",
        {id_value(r.prod_id), db::Value(r.product), db::Value(r.moty), db::Value(r.quantity),
         db::Value(r.unit_price), buoi, buyo, id_value(ide_id)});
    // A count of 0 means the item no longer exists or does not belong to this NF-e.
    if (written != 1)
      throw ImportRefused{
          "Os itens desta NF-e não estão mais disponíveis para importação (foram removidos da "
          "área de importação). Abra o arquivo XML novamente."};
    // The reference of this code only: another code of the same product keeps its factor.
    conn.execute("UPDATE " + std::string(refs_table(kind)) + " SET " + col(kind, "moty_fkey") +
                     " = COALESCE(NULLIF($4, ''), " + col(kind, "moty_fkey") + "), " +
                     col(kind, "fator_conversao") + " = $5 WHERE " + col(kind, "prod_fkey") +
                     " = $1 AND " + party_col(kind) + " = $2 AND " + col(kind, "refe") + " = $3",
                 {db::Value(r.product), db::Value(issuer_key), db::Value(r.refe), db::Value(r.moty),
                  db::Value(r.factor)});
    // Only a grade parent, recognised by a non-zero prod_progr_id, passes its reference on to its
    // children.
    db::Recordset parent =
        conn.open("SELECT prod_progr_id FROM Product WHERE prod_pkey = $1", {db::Value(r.product)});
    const db::Value progr = parent.EOF_() ? db::Value() : parent.Fields(0).Value();
    // The `continue` ends the iteration for ordinary products, so a step meant for all rows has to
    // be placed above it.
    if (progr.is_null() || progr.is_empty() || progr.to_long() == 0) continue;
    db::Recordset kids = conn.open(
        "SELECT prod_pkey FROM Product WHERE prod_grade_pai_prod_fkey = $1 ORDER BY prod_pkey",
        {db::Value(r.product)});
    // The child keys are taken out of the recordset before the loop runs its own statements on the
    // same connection.
    for (const std::string& child : core::first_column(std::move(kids))) {
      // Removes all the issuer's references to the child, whatever their code, so the child is
      // left with the parent's code alone. For a customer this also frees the single key per
      // product and customer; otherwise add_reference would hit the conflict and keep the old
      // code. The new row carries code and description, but neither movement type nor factor.
      conn.execute("DELETE FROM " + std::string(refs_table(kind)) + " WHERE " +
                       col(kind, "prod_fkey") + " = $1 AND " + party_col(kind) + " = $2",
                   {db::Value(child), db::Value(issuer_key)});
      add_reference(conn, kind, child, issuer_key, r.refe, r.description);
    }
  }
  // Only the products this NF-e links, classified all zeros, take its NCM.
  conn.execute(
      "UPDATE Product p SET prod_fisc_clas = n.prod_NCM FROM NFE_Prod n"
      " WHERE n.prod_ide_id = $1 AND n.prod_pkey = p.prod_pkey"
      " AND dbo.Fc_QIX_Pegar_Numeros(p.prod_fisc_clas) = '00000000'"
      " AND COALESCE(btrim(n.prod_NCM), '') <> ''",
      {id_value(ide_id)});
  // The NCM update just above joins on the prod_pkey values the loop has written, so it has to
  // stay after the loop and before this commit. A product classified "0000.00.00" reduces to eight
  // zeros and takes the item's NCM, while one with "8471.30.12" keeps its own.
  tx.commit();
}

// Changes the caller's string as well as returning it. " 000123 " becomes "123" and "00A10"
// becomes "A10", since only zeros at the start go. For "0000" no other character is found, so the
// code stays whole instead of becoming empty.
std::string strip_leading_zeros(std::string& code) {
  code = vb::Trim(code);
  const std::size_t first = code.find_first_not_of('0');
  if (first != std::string::npos) code = code.substr(first);
  return code;
}

}  // namespace purchasing::xml_import::store
