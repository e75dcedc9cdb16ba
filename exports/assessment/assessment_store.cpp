/*
 * Moves the assessment between the database and its structs. assessment_items reads the items of
 * the period's documents and federal_rates the rates; once the rows are assessed,
 * replace_station_rows swaps them for the station's old ones. The summaries then read those rows
 * back by station and by side or kind, so they show the last stored run, not the current
 * documents. The remaining functions serve movement types and the site heading. Amounts travel as
 * Currency, while rates and the item sum travel as double.
 */
#include "exports/assessment/assessment_store.h"

#include <algorithm>

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "exports/common/site_store.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace exports::assessment {
namespace {

using core::flag;
using core::text_of;
using core::trimmed;
using vb::Currency;

// An exact decimal the query gives as text, rounded half to even to four decimals.
Currency exact(const db::Recordset& rs, const char* field) {
  const std::string text = text_of(rs, field);
  if (text.empty()) return {};
  // Text that does not parse counts as zero instead of raising, so a malformed amount drops out of
  // the figures silently.
  return Currency::parse(text).value_or(Currency());
}

double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

// Missing amounts read as zero. The summaries rely on this too, because SUM gives NULL when its
// inputs are all NULL or there are no rows.
Currency money(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? Currency() : v.to_currency();
}

// $1 types (empty array: every type), $2 series (empty: every series), $3 first day, $4 the
// day after the last. The item sum of a document is summed once, over all its items.
constexpr const char* kItemsQuery = R"SQL(
WITH outgoing AS (
  SELECT fiou_pkey, fiou_date, fiou_docu_numb, fiou_disc_valu, fiou_valu, fiou_moty_fkey,
         fiou_clas_fkey, fiou_cust_fkey, fiou_prod_valu, fiou_serv_valu, fiou_tran_valu
    FROM Fiscal_Document_Out
   WHERE fiou_docu_numb IS NOT NULL AND COALESCE(fiou_stat, '') NOT IN ('2', '6')
     AND (cardinality($2::text[]) = 0 OR fiou_seri::text = ANY($2::text[]))
     AND (cardinality($1::text[]) = 0 OR fiou_moty_fkey::text = ANY($1::text[]))
     AND fiou_date >= $3 AND fiou_date < $4),
out_items AS (
  SELECT i.*, SUM(COALESCE(fiot_qty, 0) * COALESCE(fiot_unit_pric, 0))
                OVER (PARTITION BY fiot_fiou_fkey) AS item_sum
    FROM Fiscal_Document_Out_Item i WHERE fiot_fiou_fkey IN (SELECT fiou_pkey FROM outgoing)),
incoming AS (
  SELECT fiin_pkey, CASE WHEN $5::boolean THEN fiin_date ELSE fiin_in___date END AS doc_date, fiin_code,
         fiin_disc_valu, fiin_valu, fiin_moty_fkey, fiin_clas_fkey, fiin_dist_fkey,
         fiin_fret_base_icms, fiin_fina_base_icms, fiin_segu_base_icms
    FROM Fiscal_Document_In
   WHERE (cardinality($1::text[]) = 0 OR fiin_moty_fkey::text = ANY($1::text[]))
     AND CASE WHEN $5::boolean THEN fiin_date ELSE fiin_in___date END >= $3
     AND CASE WHEN $5::boolean THEN fiin_date ELSE fiin_in___date END < $4),
in_items AS (
  SELECT i.*, SUM(COALESCE(fiit_qty, 0) * COALESCE(fiit_unit_pric, 0))
                OVER (PARTITION BY fiit_fiin_fkey) AS item_sum
    FROM Fiscal_Document_In_Item i WHERE fiit_fiin_fkey IN (SELECT fiin_pkey FROM incoming))
SELECT 1 AS Origem, fiot_pkey::text AS Item_Pkey, fiou_pkey::text AS Pkey, fiou_date AS Date,
       fiou_docu_numb::text AS Docu_Numb, fiou_disc_valu AS Disc_Valu, fiou_valu AS Valu,
       fiou_moty_fkey::text AS Moty_Fkey, fiou_clas_fkey::text AS Clas_Fkey,
       fiou_cust_fkey::text AS Cli_For,
       (COALESCE(fiot_qty, 0) * COALESCE(fiot_unit_pric, 0))::text AS Gross,
       item_sum::float8 AS Item_Sum, fiot_tax1_rate AS Tax1_Rate, fiot_tax1_redu AS Tax1_Redu,
       fiot_tax2_rate AS Tax2_Rate, fiot_tax3_rate AS Tax3_Rate,
       (CASE WHEN COALESCE(fiou_prod_valu, 0) + COALESCE(fiou_serv_valu, 0) > 0
             THEN (COALESCE(fiot_qty, 0) * COALESCE(fiot_unit_pric, 0))
                  / (COALESCE(fiou_prod_valu, 0) + COALESCE(fiou_serv_valu, 0))
                  * COALESCE(fiou_tran_valu, 0)
             ELSE 0 END)::text AS Frete_Rateado,
       NULL::text AS Financeiro_Rateado, NULL::text AS Seguro_Rateado,
       0 AS Frete_Na_Base_Icms, 0 AS Financeiro_Na_Base_Icms, 0 AS Seguro_Na_Base_Icms,
       moty_tipo, moty_ipi_base_icms, moty_venda, moty_devo, moty_compra, moty_devo_compra,
       moty_icms_aproveita_credito, prod_fisc_clas
  FROM out_items
 INNER JOIN outgoing ON fiot_fiou_fkey = fiou_pkey
 INNER JOIN Product ON fiot_prod_fkey = prod_pkey
 INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey
UNION ALL
SELECT 2, fiit_pkey::text, fiin_pkey::text, doc_date, fiin_code::text, fiin_disc_valu, fiin_valu,
       fiin_moty_fkey::text, fiin_clas_fkey::text, fiin_dist_fkey::text,
       (COALESCE(fiit_qty, 0) * COALESCE(fiit_unit_pric, 0))::text, item_sum::float8,
       fiit_tax1_rate, fiit_tax1_redu, fiit_tax2_rate, fiit_tax3_rate,
       fiit_fret_rate::text, fiit_fina_rate::text, fiit_segu_rate::text,
       fiin_fret_base_icms, fiin_fina_base_icms, fiin_segu_base_icms,
       moty_tipo, moty_ipi_base_icms, moty_venda, moty_devo, moty_compra, moty_devo_compra,
       moty_icms_aproveita_credito, prod_fisc_clas
  FROM in_items
 INNER JOIN incoming ON fiit_fiin_fkey = fiin_pkey
 INNER JOIN Product ON fiit_prod_fkey = prod_pkey
 INNER JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey
 ORDER BY Pkey, Origem, Item_Pkey
)SQL";

// Both halves of the union share the column names of its first SELECT, so one reader serves
// outgoing and incoming items and only Origem tells them apart.
AssessmentItem item_of(const db::Recordset& rs) {
  AssessmentItem it;
  it.outgoing = rs.Fields("Origem").Value().to_long() == 1;
  it.doc_key = trimmed(rs, "Pkey");
  it.docu_numb = text_of(rs, "Docu_Numb");
  const db::Value date = rs.Fields("Date").Value();
  if (!date.is_null()) it.date = date.to_date();
  it.moty_fkey = text_of(rs, "Moty_Fkey");
  it.clas_fkey = trimmed(rs, "Clas_Fkey");
  it.cli_for = text_of(rs, "Cli_For");
  it.doc_discount = money(rs, "Disc_Valu");
  it.doc_total = money(rs, "Valu");
  it.gross = exact(rs, "Gross");
  // The sum is taken before the join with Product, so an item whose product is not found yields no
  // row yet still counts here. The shares of such a document's remaining items then add up to less
  // than one.
  it.item_sum = number(rs, "Item_Sum");
  it.tax1_rate = number(rs, "Tax1_Rate");
  it.tax1_redu = number(rs, "Tax1_Redu");
  it.tax2_rate = number(rs, "Tax2_Rate");
  it.tax3_rate = number(rs, "Tax3_Rate");
  // For an outgoing item the query splits the document's freight by value: with products 80 and
  // services 20, an item of 25 takes a quarter of a freight of 12, that is 3. An incoming item
  // brings its own stored figure.
  it.freight = exact(rs, "Frete_Rateado");
  it.financial = exact(rs, "Financeiro_Rateado");
  it.insurance = exact(rs, "Seguro_Rateado");
  it.freight_out_of_base = flag(rs, "Frete_Na_Base_Icms");
  it.financial_out_of_base = flag(rs, "Financeiro_Na_Base_Icms");
  it.insurance_out_of_base = flag(rs, "Seguro_Na_Base_Icms");
  // assess_item compares with exactly "E" and "S", so blanks and lower case must be removed here;
  // otherwise the row would get no natureza and miss both sides of the summaries.
  it.moty_tipo = vb::UCase(trimmed(rs, "moty_tipo"));
  it.ipi_in_icms_base = flag(rs, "moty_ipi_base_icms");
  it.sale = flag(rs, "moty_venda");
  it.sales_return = flag(rs, "moty_devo");
  it.purchase = flag(rs, "moty_compra");
  it.purchase_return = flag(rs, "moty_devo_compra");
  it.icms_credit = flag(rs, "moty_icms_aproveita_credito");
  it.ncm = text_of(rs, "prod_fisc_clas");
  return it;
}

// An unset field must reach the table as NULL, not as empty text. A movement that is neither "E"
// nor "S" thus has a NULL natureza, which the filter of the ICMS and IPI summaries does not match.
db::Value text_or_null(const std::optional<std::string>& v) {
  return v ? db::Value(*v) : db::Value::null();
}

// The summaries test these columns with = 1 and = 0. Since a flag is written as one or the other
// and not as NULL, a row that is neither main nor return is caught by ICMS_Other.
db::Value flag_value(bool b) { return db::Value(b ? 1 : 0); }

// Counts the bound columns only; taap_pkey is the 43rd in the list and is filled by NEWID().
// Adding a column means changing this count, the column list and append_values together.
constexpr int kColumns = 42;
constexpr const char* kInsertHead =
    "INSERT INTO Tax_Apuration (taap_nota, taap_data, taap_natureza, taap_tipo_nota,"
    " taap_cust_fkey, taap_dist_fkey, taap_aliquota_icms, taap_base_icms, taap_base_icms_perc,"
    " taap_valor_icms, taap_base_ipi, taap_valor_ipi, taap_total_produto, taap_total_servico,"
    " taap_comp_name, taap_fiou_fkey, taap_fiin_fkey, taap_moty_fkey, taap_clas_fkey, taap_valu,"
    " taap_moty_venda, taap_moty_compra, taap_moty_devo_venda, taap_moty_devo_compra,"
    " taap_aliquota_ipi, taap_valu_rateado, taap_isento_icms, taap_isento_ipi, taap_base_pis,"
    " taap_aliquota_pis, taap_isento_pis, taap_valor_pis, taap_base_cofins,"
    " taap_aliquota_cofins, taap_isento_cofins, taap_valor_cofins, taap_aliquota_csll,"
    " taap_valor_csll, taap_aliquota_irpj, taap_valor_irpj, taap_desconto_rateado,"
    " taap_desconto_nota, taap_pkey) VALUES ";

// Appends one row's parameters in exactly the column order of kInsertHead. Nothing checks the
// match by name, so two values swapped here would land in each other's columns. The document's
// total and discount are repeated on each of its items, so summing them over rows would count them
// once per item.
void append_values(std::vector<db::Value>& p, const AssessedItem& a, const std::string& station,
                   const FederalRates& rates) {
  // The row only points at its item, so the caller's item vector must stay alive and must not
  // reallocate until the insert is done. run_assessment keeps it in a local variable for the whole
  // run.
  const AssessmentItem& it = *a.item;
  const AssessmentRow& r = a.row;
  // A date with a zero microsecond count is stored as NULL rather than as a real day.
  const db::Value date = it.date.micros() ? db::Value(it.date) : db::Value::null();
  p.insert(p.end(), {db::Value(it.docu_numb),
                     date,
                     text_or_null(r.natureza),
                     text_or_null(r.tipo_nota),
                     text_or_null(r.cust_fkey),
                     text_or_null(r.dist_fkey),
                     db::Value(it.tax1_rate),
                     db::Value(r.base_icms),
                     db::Value(r.base_icms_perc),
                     db::Value(r.valor_icms),
                     db::Value(r.base_ipi),
                     db::Value(r.valor_ipi),
                     db::Value(r.total_produto),
                     db::Value(r.total_servico),
                     db::Value(station),
                     it.outgoing ? db::Value(it.doc_key) : db::Value::null(),
                     it.outgoing ? db::Value::null() : db::Value(it.doc_key),
                     db::Value(it.moty_fkey),
                     db::Value(it.clas_fkey),
                     db::Value(it.doc_total),
                     flag_value(it.sale),
                     flag_value(it.purchase),
                     flag_value(it.sales_return),
                     flag_value(it.purchase_return),
                     db::Value(it.tax2_rate),
                     db::Value(r.valu_rateado),
                     db::Value(r.isento_icms),
                     db::Value(r.isento_ipi),
                     db::Value(r.base_pis),
                     db::Value(rates.pis),
                     db::Value(r.isento_pis),
                     db::Value(r.valor_pis),
                     db::Value(r.base_cofins),
                     db::Value(rates.cofins),
                     db::Value(r.isento_cofins),
                     db::Value(r.valor_cofins),
                     db::Value(rates.csll),
                     db::Value(r.valor_csll),
                     db::Value(rates.ir),
                     db::Value(r.valor_irpj),
                     db::Value(r.desconto_rateado),
                     db::Value(it.doc_discount)});
}

// Builds the placeholders of one row from its first parameter number. For the second row of a
// statement first is 43, giving ($43, $44::timestamp, and so on up to $84, NEWID()).
std::string values_group(int first) {
  std::string s = "(";
  for (int c = 0; c < kColumns; ++c) {
    s += "$" + std::to_string(first + c);
    // The parameters' types, where a NULL or a number must reach the right column.
    if (c == 1) s += "::timestamp";
    // The comma after the last placeholder is wanted, because NEWID() follows it.
    s += ", ";
  }
  return s + "NEWID())";
}

}  // namespace

std::vector<AssessmentItem> assessment_items(db::Connection& conn, const AssessmentFilter& f) {
  const vb::DateTime first = f.first.date_part();
  // The upper bound is exclusive, so a document issued late on the last day is still included.
  // With a last day of 31 March, the limit is 1 April at midnight, whatever time the filter
  // carried.
  const vb::DateTime after = vb::DateAdd("d", 1, f.last.date_part());
  // The parameters are bound by position, $1 to $5. The series narrow outgoing documents only, and
  // so do the tests on status and document number; the movement types apply to both sides. The
  // last flag chooses which date of an incoming document is tested and reported.
  db::Recordset rs =
      conn.open(kItemsQuery, {db::Value(core::text_array(f.movement_types)),
                              db::Value(core::text_array(f.series)), db::Value(first),
                              db::Value(after), db::Value(f.incoming_by_issue_date)});
  std::vector<AssessmentItem> items;
  // A negative record count would turn into a huge size when cast, so it is raised to zero; the
  // loop below does not depend on the count.
  items.reserve(static_cast<std::size_t>(std::max(0L, rs.RecordCount())));
  for (; !rs.EOF_(); rs.MoveNext()) items.push_back(item_of(rs));
  return items;
}

// Each rate is the sum of two percentages of its Tax row, with NULL taken as zero. A tax without a
// row keeps the rate 0, so its value is assessed as zero without an error.
FederalRates federal_rates(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT upper(btrim(taxd_name::text)) AS Nome,"
      " COALESCE(taxd_fonte_perc, 0) + COALESCE(taxd_mes_perc, 0) AS Taxa FROM Tax"
      " WHERE upper(btrim(taxd_name::text)) IN ('PIS', 'COFINS', 'CSLL', 'IR')"
      " ORDER BY taxd_pkey DESC");
  FederalRates r;
  // Of two rows of one name the first by key wins, as the register's look-up finds it.
  for (; !rs.EOF_(); rs.MoveNext()) {
    // Keys arrive in descending order and each match overwrites the one before. With PIS under
    // keys 3 and 8, 8 is read first and 3 then replaces it.
    const std::string name = text_of(rs, "Nome");
    const double rate = number(rs, "Taxa");
    if (name == "PIS") r.pis = rate;
    if (name == "COFINS") r.cofins = rate;
    if (name == "CSLL") r.csll = rate;
    if (name == "IR") r.ir = rate;
  }
  return r;
}

// Needs an open transaction, which run_assessment provides: the lock lasts only until the
// transaction ends, and the delete and the inserts must succeed or fail together. An empty list of
// rows still clears the station's old ones.
void replace_station_rows(db::Connection& conn, const std::string& station,
                          const std::vector<AssessedItem>& rows, const FederalRates& rates) {
  // Makes two runs for the same station wait for each other, so their deletes and inserts cannot
  // interleave into a doubled set. Upper-casing lets spellings that differ only in case share one
  // lock.
  conn.execute("SELECT pg_advisory_xact_lock(hashtext('Tax_Apuration'), hashtext($1))",
               {db::Value(vb::UCase(station))});
  conn.execute("DELETE FROM Tax_Apuration WHERE taap_comp_name = $1", {db::Value(station)});
  // Rows per statement: the parameters' description the server sends back must stay under the
  // 30,000 bytes the client library accepts for it (four bytes a parameter).
  constexpr std::size_t kBatch = 150;
  // At 42 parameters a row, a full batch binds 6,300, or 25,200 bytes of description. The limit
  // would be passed at 179 rows, and widening the row lowers that number.
  std::vector<db::Value> params;
  for (std::size_t start = 0; start < rows.size(); start += kBatch) {
    // The last batch may be short: 320 rows go out as 150, 150 and 20. With no rows the loop does
    // not run, so no INSERT without values is sent.
    const std::size_t end = std::min(rows.size(), start + kBatch);
    std::string sql = kInsertHead;
    // Placeholder numbers are derived from the size of this vector, so it must be emptied for each
    // statement to start again at $1.
    params.clear();
    for (std::size_t i = start; i < end; ++i) {
      if (i > start) sql += ", ";
      sql += values_group(static_cast<int>(params.size()) + 1);
      append_values(params, rows[i], station, rates);
    }
    conn.execute(sql, params);
  }
}

// Gives one line per ICMS rate for the station's rows of one side. Any side other than "C" uses
// the debit columns, but the rows are still filtered by the value passed in.
std::vector<IcmsLine> icms_summary(db::Connection& conn, const std::string& station,
                                   const std::string& side) {
  // The main and return kinds of the side: purchases and sales returns for credits, sales and
  // purchase returns for debits.
  const bool credit = side == "C";
  const std::string main = credit ? "taap_moty_compra" : "taap_moty_venda";
  const std::string ret = credit ? "taap_moty_devo_venda" : "taap_moty_devo_compra";
  // The column names are spliced in because a parameter cannot stand for one; they come from the
  // fixed names above. If one rate has purchases of 36, sales returns of 9 and 5 of neither kind,
  // the line shows 36, 9, 5 and a total of 50. A row flagged as both kinds counts in both columns
  // but once in the total.
  db::Recordset rs = conn.open(
      "SELECT taap_aliquota_icms AS Aliquota,"
      " SUM(CASE WHEN " +
          main +
          " = 1 THEN taap_valor_icms ELSE 0 END) AS ICMS_Main,"
          " SUM(CASE WHEN " +
          ret +
          " = 1 THEN taap_valor_icms ELSE 0 END) AS ICMS_Return,"
          " SUM(CASE WHEN " +
          main + " = 0 AND " + ret +
          " = 0 THEN taap_valor_icms ELSE 0 END)"
          " AS ICMS_Other, SUM(taap_valor_icms) AS Total_ICMS,"
          " SUM(CASE WHEN " +
          main +
          " = 1 THEN taap_valu_rateado ELSE 0 END) AS NF_Main,"
          " SUM(CASE WHEN " +
          ret +
          " = 1 THEN taap_valu_rateado ELSE 0 END) AS NF_Return,"
          " SUM(CASE WHEN " +
          main + " = 0 AND " + ret +
          " = 0 THEN taap_valu_rateado ELSE 0 END)"
          " AS NF_Other, SUM(taap_base_icms) AS Base_ICMS"
          " FROM Tax_Apuration WHERE taap_comp_name = $1 AND taap_natureza = $2"
          " GROUP BY taap_aliquota_icms ORDER BY taap_aliquota_icms",
      {db::Value(station), db::Value(side)});
  std::vector<IcmsLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    IcmsLine l;
    l.rate = number(rs, "Aliquota");
    l.icms_main = money(rs, "ICMS_Main");
    l.icms_return = money(rs, "ICMS_Return");
    l.icms_other = money(rs, "ICMS_Other");
    l.icms_total = money(rs, "Total_ICMS");
    l.nf_main = money(rs, "NF_Main");
    l.nf_return = money(rs, "NF_Return");
    l.nf_other = money(rs, "NF_Other");
    l.base_icms = money(rs, "Base_ICMS");
    out.push_back(l);
  }
  return out;
}

// Works like icms_summary but has no column for other movements: their IPI shows only in the
// total, which can therefore exceed main plus return. The value columns use the product total,
// which is zero for service items. Items without IPI are gathered under their stored rate,
// normally 0.
std::vector<IpiLine> ipi_summary(db::Connection& conn, const std::string& station,
                                 const std::string& side) {
  const bool credit = side == "C";
  const std::string main = credit ? "taap_moty_compra" : "taap_moty_venda";
  const std::string ret = credit ? "taap_moty_devo_venda" : "taap_moty_devo_compra";
  db::Recordset rs = conn.open(
      "SELECT taap_aliquota_ipi AS Aliquota,"
      " SUM(CASE WHEN " +
          main +
          " = 1 THEN taap_valor_ipi ELSE 0 END) AS IPI_Main,"
          " SUM(CASE WHEN " +
          ret +
          " = 1 THEN taap_valor_ipi ELSE 0 END) AS IPI_Return,"
          " SUM(taap_valor_ipi) AS Total_IPI,"
          " SUM(CASE WHEN " +
          main +
          " = 1 THEN taap_total_produto ELSE 0 END) AS Total_Main,"
          " SUM(CASE WHEN " +
          ret +
          " = 1 THEN taap_total_produto ELSE 0 END) AS Total_Return"
          " FROM Tax_Apuration WHERE taap_comp_name = $1 AND taap_natureza = $2"
          " GROUP BY taap_aliquota_ipi ORDER BY taap_aliquota_ipi",
      {db::Value(station), db::Value(side)});
  std::vector<IpiLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    IpiLine l;
    l.rate = number(rs, "Aliquota");
    l.ipi_main = money(rs, "IPI_Main");
    l.ipi_return = money(rs, "IPI_Return");
    l.ipi_total = money(rs, "Total_IPI");
    l.total_main = money(rs, "Total_Main");
    l.total_return = money(rs, "Total_Return");
    out.push_back(l);
  }
  return out;
}

// Sums the view's rows for one station and kind into a single record. The rates are taken with MAX
// because they cannot be added up; a run stores the same federal rates on each of its rows.
TaxesSummary taxes_summary(db::Connection& conn, const std::string& station,
                           const std::string& kind) {
  db::Recordset rs = conn.open(
      "SELECT SUM(Faturamento_Bruto) AS Faturamento_Bruto, SUM(PIS_Isento) AS PIS_Isento,"
      " SUM(PIS_Base) AS PIS_Base, MAX(PIS_Aliquota) AS PIS_Aliquota,"
      " SUM(PIS_Total) AS PIS_Total, SUM(COFINS_Isento) AS COFINS_Isento,"
      " SUM(COFINS_Base) AS COFINS_Base, MAX(COFINS_Aliquota) AS COFINS_Aliquota,"
      " SUM(COFINS_Total) AS COFINS_Total, MAX(CSLL_Aliquota) AS CSLL_Aliquota,"
      " SUM(CSLL_Total) AS CSLL_Total, MAX(IRPJ_Aliquota) AS IRPJ_Aliquota,"
      " SUM(IRPJ_Total) AS IRPJ_Total FROM VW_Tax_Apuration_Taxes_Synt"
      " WHERE Estacao = $1 AND Tipo = $2",
      {db::Value(station), db::Value(kind)});
  TaxesSummary s;
  // An aggregate without GROUP BY returns one row even when nothing matches, so a station without
  // rows normally passes this test and gets its zeros from NULL sums.
  if (rs.EOF_()) return s;
  s.invoiced = money(rs, "Faturamento_Bruto");
  s.pis_exempt = money(rs, "PIS_Isento");
  s.pis_base = money(rs, "PIS_Base");
  s.pis_total = money(rs, "PIS_Total");
  s.cofins_exempt = money(rs, "COFINS_Isento");
  s.cofins_base = money(rs, "COFINS_Base");
  s.cofins_total = money(rs, "COFINS_Total");
  s.csll_total = money(rs, "CSLL_Total");
  s.irpj_total = money(rs, "IRPJ_Total");
  s.pis_rate = number(rs, "PIS_Aliquota");
  s.cofins_rate = number(rs, "COFINS_Aliquota");
  s.csll_rate = number(rs, "CSLL_Aliquota");
  s.irpj_rate = number(rs, "IRPJ_Aliquota");
  return s;
}

// COUNT yields a row even for an unknown station, so the field is read without an end-of-set test.
long station_row_count(db::Connection& conn, const std::string& station) {
  return conn
      .open("SELECT COUNT(*) AS N FROM Tax_Apuration WHERE taap_comp_name = $1",
            {db::Value(station)})
      .Fields("N")
      .Value()
      .to_long();
}

// Lists only the types flagged to generate a note, in key order. The kind is trimmed and
// upper-cased in the query, and a NULL kind comes back as empty text.
std::vector<MovementType> note_movement_types(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT moty_pkey, moty_desc, upper(btrim(COALESCE(moty_tipo, '')::text)) AS Tipo"
      " FROM Moviment_Type WHERE moty_gera_nota = 1 ORDER BY moty_pkey");
  std::vector<MovementType> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, "moty_pkey"), trimmed(rs, "moty_desc"), text_of(rs, "Tipo")});
  return out;
}

// Only describes the search; no query runs here. Any kind other than "E" falls back to the "S"
// types.
forms::search::GenericSearch movement_type_search(const std::string& kind) {
  forms::search::GenericSearch search;
  search.table = "Moviment_Type";
  search.search_field = "moty_desc";
  search.return_field = "moty_pkey";
  // The kind is the program's own letter, never the user's text.
  search.where_clause = kind == "E" ? "moty_tipo = 'E'" : "moty_tipo = 'S'";
  return search;
}

// The key must also be of the given kind. Empty text therefore means an unknown key, a key of the
// other kind or a blank description, and the caller cannot tell which.
std::string movement_type_description(db::Connection& conn, const std::string& key,
                                      const std::string& kind) {
  db::Recordset rs =
      conn.open("SELECT moty_desc FROM Moviment_Type WHERE moty_pkey = $1 AND moty_tipo = $2",
                {db::Value(key), db::Value(kind)});
  return rs.EOF_() ? std::string() : trimmed(rs, "moty_desc");
}

// Upper-cases what site_documents returns, for the heading only; the stored data is not changed.
// The values are placed by position, so their order must follow the fields of SiteHeading.
SiteHeading site_heading(db::Connection& conn, const std::string& site_key) {
  const SiteDocuments site = site_documents(conn, site_key);
  return {vb::UCase(site.name), vb::UCase(site.cnpj), vb::UCase(site.ie)};
}

}  // namespace exports::assessment
