/*
 * Runs the SQL that chooses Nota Fiscal Paulista documents and reads what goes into the files. A
 * selection is a set of NFP_Selection rows sharing one key: build_selection creates it and returns
 * the key that listing, marking and removing need, so it comes first. The document queries join or
 * filter by that key, and the item and title queries then take the fiou_pkey of one document row.
 * Nothing is kept in memory between calls; the shared state is those rows.
 */
#include "exports/nfp/nfp_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "platform/vb/dates.h"

namespace exports::nfp {
namespace {

// Turns an inclusive last day into an exclusive bound for a `<` test. A last day of 31 January,
// whatever its time, gives 1 February 00:00, so documents stamped at any hour of the 31st still
// count.
db::Value day_after(const vb::DateTime& d) { return db::Value(vb::DateAdd("d", 1, d.date_part())); }

}  // namespace

// The rows are a snapshot: number, date, customer, state and value stay as they were at this call,
// even if the document changes later.
std::string build_selection(db::Connection& conn, const std::string& old_key,
                            const SelectionFilter& f) {
  // The new selection gets a key of its own, so the old rows must be removed by theirs.
  if (!old_key.empty()) drop_selection(conn, old_key);
  // Rows a screen left behind when its program ended without closing it.
  conn.execute("DELETE FROM NFP_Selection WHERE nfps_created < now() - interval '2 days'");
  // Fetched before the insert because the same value is both stored in each row and returned.
  const std::string key = conn.open("SELECT NEWID() AS K").Fields("K").Value().text_or_empty();
  // The inner joins also filter: a document without a matching movement type or classification is
  // left out. The 'I' matters later, since the document queries skip rows whose Funcao is empty.
  conn.execute(
      "INSERT INTO NFP_Selection (nfps_sele, Pkey, Nota, Emissao, CFOP, Cust_Dist_Desc, State,"
      " Situacao, Total_NF, Funcao, Justificativa)"
      " SELECT $1, fiou_pkey, fiou_docu_numb, fiou_date, fiou_clas_fkey, fiou_cust_desc,"
      " fiou_deli_stat, btrim(fiou_stat::text), fiou_valu, 'I', NULL"
      " FROM Fiscal_Document_Out"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " INNER JOIN Fiscal_Classification ON fiou_clas_fkey = clas_pkey"
      " WHERE (CASE WHEN $2::boolean THEN moty_venda = 1 OR moty_devo = 1"
      " ELSE moty_gera_nota = 1 END)"
      " AND fiou_date >= $3 AND fiou_date < $4 AND fiou_stat = '4'"
      " AND COALESCE(fiou_docu_numb, '') <> '' AND fiou_seri = $5",
      {db::Value(key), db::Value(f.sales_only), db::Value(f.first.date_part()), day_after(f.last),
       db::Value(f.series)});
  return key;
}

// Pkey settles ties, so documents with the same date and number keep a fixed order.
db::Recordset selection_rows(db::Connection& conn, const std::string& key) {
  return conn.open("SELECT * FROM NFP_Selection WHERE nfps_sele = $1 ORDER BY Emissao, Nota, Pkey",
                   {db::Value(key)});
}

// Sends the pairs as two parallel arrays that unnest zips back into rows: (A1, empty) and (B2, I)
// clear A1 and mark B2. A key absent from the selection changes nothing. Give each key once,
// because with duplicates PostgreSQL applies just one of them, and which one is not defined.
void set_functions(db::Connection& conn, const std::string& key,
                   const std::vector<std::pair<std::string, std::string>>& functions) {
  if (functions.empty()) return;
  // Both grow together; position i of one belongs to position i of the other.
  std::vector<std::string> keys, values;
  for (const auto& [k, v] : functions) {
    keys.push_back(k);
    values.push_back(v);
  }
  conn.execute(
      "UPDATE NFP_Selection SET Funcao = v.f FROM unnest($2::text[], $3::text[]) AS v(k, f)"
      " WHERE nfps_sele = $1 AND Pkey = v.k",
      {db::Value(key), db::Value(core::text_array(keys)), db::Value(core::text_array(values))});
}

void drop_selection(db::Connection& conn, const std::string& key) {
  conn.execute("DELETE FROM NFP_Selection WHERE nfps_sele = $1", {db::Value(key)});
}

// Document columns are read live from Fiscal_Document_Out; the selection supplies only the
// membership and Funcao.
db::Recordset mod1_documents(db::Connection& conn, const std::string& key) {
  return conn.open(
      "SELECT Fiscal_Document_Out.*, moty_venda, moty_devo, cust_is___ente, s.Funcao"
      " FROM Fiscal_Document_Out"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
      " INNER JOIN Fiscal_Classification ON fiou_clas_fkey = clas_pkey"
      " INNER JOIN NFP_Selection s ON s.nfps_sele = $1 AND fiou_pkey = s.Pkey"
      " WHERE COALESCE(s.Funcao, '') <> ''"
      " ORDER BY fiou_date, fiou_docu_numb, fiou_pkey",
      {db::Value(key)});
}

// The inner join leaves out an item whose product is not found.
db::Recordset mod1_items(db::Connection& conn, const std::string& fiou_pkey) {
  return conn.open(
      "SELECT Fiscal_Document_Out_Item.*, prod_fisc_clas, prod_service"
      " FROM Fiscal_Document_Out_Item INNER JOIN Product ON fiot_prod_fkey = prod_pkey"
      " WHERE fiot_fiou_fkey = $1"
      " ORDER BY voq_digit_number(btrim(fiot_sequ::text)), fiot_sequ, fiot_pkey",
      {db::Value(fiou_pkey)});
}

// A missing quantity or price counts as zero; left NULL, it would sort first under DESC. An item
// of 2 x 50.00 (100.00) wins over one of 3 x 30.00 (90.00). The nature is a subquery so that an
// unknown classification leaves it empty without losing the item.
std::pair<std::string, std::string> main_item_cfop(db::Connection& conn,
                                                   const std::string& fiou_pkey) {
  db::Recordset rs = conn.open(
      "SELECT btrim(fiot_clas_fkey::text) AS CFOP,"
      " (SELECT btrim(clas_desc::text) FROM Fiscal_Classification"
      "   WHERE clas_pkey = btrim(fiot_clas_fkey::text)) AS Natureza"
      " FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1"
      " ORDER BY COALESCE(fiot_qty, 0) * COALESCE(fiot_unit_pric, 0) DESC,"
      " voq_digit_number(btrim(fiot_sequ::text)), fiot_pkey"
      " LIMIT 1",
      {db::Value(fiou_pkey)});
  // A document without items yields two empty strings.
  if (rs.EOF_()) return {};
  return {core::text_of(rs, "CFOP"), core::text_of(rs, "Natureza")};
}

// An aggregate without GROUP BY returns one row even when no item matches, so the field is read
// without an end-of-data test.
double max_iss_rate(db::Connection& conn, const std::string& fiou_pkey) {
  const db::Value v = conn.open(
                              "SELECT MAX(fiot_tax3_rate) AS R FROM Fiscal_Document_Out_Item"
                              " WHERE fiot_fiou_fkey = $1",
                              {db::Value(fiou_pkey)})
                          .Fields("R")
                          .Value();
  // MAX is NULL when there are no items or no rates; that becomes 0.
  return v.is_null() ? 0 : v.to_double();
}

// A selection narrows the period and series filters but does not replace them. Sales returns,
// which build_selection can mark, stay out here because moty_venda must be 1.
db::Recordset mod2_documents(db::Connection& conn, const vb::DateTime& first,
                             const vb::DateTime& last, const std::string& series,
                             const std::string& selection) {
  return conn.open(
      "SELECT Fiscal_Document_Out.*, cust_is___ente FROM Fiscal_Document_Out"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " INNER JOIN Fiscal_Series ON fiou_seri = seri_pkey"
      " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
      " WHERE moty_venda = 1 AND fiou_date >= $1 AND fiou_date < $2 AND fiou_stat = '4'"
      " AND fiou_seri = $3 AND ($4 = '' OR fiou_pkey IN (SELECT Pkey FROM NFP_Selection"
      "   WHERE nfps_sele = $4 AND COALESCE(Funcao, '') <> ''))"
      " ORDER BY fiou_regi_date, fiou_docu_numb, fiou_pkey",
      {db::Value(first.date_part()), day_after(last), db::Value(series), db::Value(selection)});
}

// The product's first history row decides: with branch state SP, a document delivered in SP takes
// hifs_cfop_alternativo, and one for RJ or with no state takes hifs_cfop_outs. NULLIF turns a
// blank code into NULL so that COALESCE falls back to the document's own classification.
db::Recordset mod2_items(db::Connection& conn, const std::string& fiou_pkey,
                         const std::string& branch_state) {
  return conn.open(
      "SELECT i.*, COALESCE(NULLIF((SELECT btrim(CASE WHEN btrim(d.fiou_deli_stat::text) ="
      " btrim($2) THEN hifs_cfop_alternativo ELSE hifs_cfop_outs END::text)"
      "   FROM Historicos_Fiscais"
      "   INNER JOIN Product_Historicos_Fiscais ON hifs_id = prhi_hifs_id"
      "   WHERE prhi_prod_fkey = i.fiot_prod_fkey ORDER BY prhi_pkey LIMIT 1), ''),"
      " btrim(d.fiou_clas_fkey::text)) AS CFOP_Item"
      " FROM Fiscal_Document_Out_Item i INNER JOIN Fiscal_Document_Out d"
      " ON i.fiot_fiou_fkey = d.fiou_pkey WHERE i.fiot_fiou_fkey = $1"
      " ORDER BY voq_digit_number(btrim(i.fiot_sequ::text)), i.fiot_sequ, i.fiot_pkey",
      {db::Value(fiou_pkey), db::Value(branch_state)});
}

// Three titles with one due on the issue day give {3, 2}. A title without a due date counts only
// in the first number. The IS NOT NULL is essential: a single NULL in a NOT IN list would bring
// both counts to zero.
std::pair<long, long> installment_terms(db::Connection& conn, const std::string& fiou_pkey,
                                        const vb::DateTime& issue) {
  db::Recordset rs = conn.open(
      "SELECT COUNT(*) AS Prestacoes,"
      " COUNT(*) FILTER (WHERE tore_orig_due__date::date <> $2::date) AS Prazo"
      " FROM Account_ToReceive WHERE tore_fiou_fkey = $1 AND tore_pkey NOT IN"
      " (SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation"
      "   WHERE rere_new__tore_fkey IS NOT NULL)",
      {db::Value(fiou_pkey), db::Value(issue)});
  return {rs.Fields("Prestacoes").Value().to_long(), rs.Fields("Prazo").Value().to_long()};
}

db::Recordset installments(db::Connection& conn, const std::string& fiou_pkey) {
  return conn.open(
      "SELECT tore_valu, tore_orig_due__date FROM Account_ToReceive WHERE tore_fiou_fkey = $1"
      " ORDER BY tore_orig_due__date, tore_pkey",
      {db::Value(fiou_pkey)});
}

}  // namespace exports::nfp
