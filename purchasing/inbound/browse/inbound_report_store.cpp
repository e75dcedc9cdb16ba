/*
 * Turns one report filter into two forms: a text formula for the report templates and a pair of
 * bound SQL statements that refill a work table. The formula has no parameters, so its keys are
 * written in as quoted literals, while the statements bind theirs. Both treat the period as whole
 * days, with the day after the end day excluded. Families and movement types narrow only the
 * formula. The field look-ups share one reader that expects the code in the first column and the
 * description in the second.
 */
#include "purchasing/inbound/browse/inbound_report_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace purchasing::inbound::reports {

namespace {

using db::Value;

// A report-language string literal: the text between single quotes, each quote doubled.
std::string quoted(const std::string& text) {
  // The text A'B comes out as 'A''B'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// " (" + "{field} = 'k' OR " for each key, the last " OR" dropped, + ") AND ".
std::string alternatives(const char* field, const std::vector<std::string>& keys) {
  // No keys means no restriction, so no empty bracket may reach the formula.
  if (keys.empty()) return "";
  std::string s = " (";
  for (const std::string& k : keys) s += std::string("{") + field + "} = " + quoted(k) + " OR ";
  // Three characters go, "OR ", and the blank before them stays: keys 1 and 2 give " ({f} = '1' OR
  // {f} = '2' ) AND ".
  return s.substr(0, s.size() - 3) + ") AND ";
}

// 5 March 2024 gives DATE(2024,03,05); a time of day is dropped.
std::string report_date(vb::DateTime d) {
  return fmt::format("DATE({:04},{:02},{:02})", d.year(), d.month(), d.day());
}

// Keys as one text array parameter, separated by a character no key holds.
std::string packed(const std::vector<std::string>& keys) {
  // The separator is character 31, the same one the fill statement splits on with chr(31); change
  // both together. An empty list gives an empty text, which that statement reads as every
  // supplier.
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) out += (i ? "\x1f" : "") + keys[i];
  return out;
}

// Reads the first row only. A row whose description is blank after trimming counts as not found,
// even when it has a code.
std::optional<Found> found(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  Found f{vb::Trim(rs.Fields(0).Value().text_or_empty()),
          vb::Trim(rs.Fields(1).Value().text_or_empty())};
  if (f.description.empty()) return std::nullopt;
  return f;
}

}  // namespace

// Each condition ends in "AND ", so any of them can be absent and only the last four characters
// need cutting. Issue dates from 1 to 31 March 2024 alone give "{fiscal_document_in.fiin_date} >=
// DATE(2024,03,01) AND {fiscal_document_in.fiin_date} < DATE(2024,04,01) ".
std::string selection_formula(const InboundReportFilter& f) {
  std::string s = alternatives("fiscal_document_in.fiin_dist_fkey", f.suppliers) +
                  alternatives("product.prod_fal3_fkey", f.families) +
                  alternatives("fiscal_document_in.fiin_moty_fkey", f.movement_types);
  if (!f.product.empty())
    s += "{fiscal_document_in_item.fiit_prod_fkey} = " + quoted(f.product) + " AND ";
  if (f.period != Period::None) {
    const std::string field = f.period == Period::Issue ? "{fiscal_document_in.fiin_date}"
                                                        : "{fiscal_document_in.fiin_in___date}";
    // The dates carry their time: the end day is covered whole, up to the next day.
    s += field + " >= " + report_date(f.from) + " AND " + field + " < " +
         report_date(vb::DateAdd("d", 1, f.to.date_part())) + " AND ";
  }
  // The final "AND " goes; the blank before it stays.
  return s.empty() ? s : s.substr(0, s.size() - 4);
}

// Builds the statements without running them. In the fill, $1 is the workstation, $2 the packed
// suppliers and $3 the product; $4 and $5 appear only when there is a period.
AccountantListStatements accountant_list_statements(const InboundReportFilter& f,
                                                    const std::string& workstation) {
  // The period's column of each half: the issue or entry date of a purchase, the issue date of
  // a return. Whole days: from the start day up to the day after the end day.
  const char* purchase_date = f.period == Period::Entry ? "fiin_in___date" : "fiin_date";
  const bool period = f.period != Period::None;
  const std::string purchase_period =
      period ? fmt::format(" AND {0} >= $4 AND {0} < $5", purchase_date) : "";
  const std::string return_period = period ? " AND fiou_date >= $4 AND fiou_date < $5" : "";
  AccountantListStatements st;
  st.clear = "DELETE FROM report_fiscal_document_in WHERE rfdi_comp_name = $1";
  st.clear_params = {Value(workstation)};
  // Joining the items repeats a document once per item, and UNION removes the repeats because the
  // selected columns do not come from the item: three items still give one row. UNION ALL would
  // list it three times. In the returns half a differing state decides the CFOP before a differing
  // country is looked at, the issue date fills both date columns, and the supplier is Null.
  st.fill =
      "INSERT INTO report_fiscal_document_in (rfdi_pkey, rfdi_comp_name, rfdi_docu_numb,"
      " rfdi_moty, rfdi_cfop, rfdi_icms, rfdi_ipi, rfdi_prod_valu, rfdi_valu_total, rfdi_date,"
      " rfdi_in___date, rfdi_dist_fkey)"
      " SELECT fiin_pkey, $1::citext, fiin_code, fiin_moty_fkey, fiin_clas_fkey, fiin_tax1_valu,"
      " fiin_tax2_valu, fiin_prod_valu, fiin_valu, fiin_date, fiin_in___date, fiin_dist_fkey"
      " FROM fiscal_document_in"
      " INNER JOIN moviment_type ON moty_pkey = fiin_moty_fkey"
      " INNER JOIN fiscal_document_in_item ON fiin_pkey = fiit_fiin_fkey"
      " WHERE moty_compra = 1"
      " AND ($2::text = '' OR fiin_dist_fkey = ANY(string_to_array($2::text, chr(31))::citext[]))"
      " AND ($3::text = '' OR fiit_prod_fkey = $3::citext)" +
      purchase_period +
      " UNION SELECT fiou_pkey, $1::citext, fiou_docu_numb, fiou_moty_fkey,"
      " CASE WHEN fiou_deli_stat <> site_stat THEN moty_cfop_oust"
      " WHEN fiou_deli_coun <> site_coun THEN moty_cfop_ouco ELSE moty_cfop_code END,"
      " fiou_tax1_valu, fiou_tax2_valu, fiou_prod_valu, fiou_valu, fiou_date, fiou_date, NULL"
      " FROM fiscal_document_out"
      " INNER JOIN moviment_type ON moty_pkey = fiou_moty_fkey"
      " INNER JOIN fiscal_document_out_item ON fiou_pkey = fiot_fiou_fkey"
      " INNER JOIN site ON site_site = fiou_site"
      " WHERE moty_devo_compra = 1 AND fiou_stat = '4'"
      " AND ($3::text = '' OR fiot_prod_fkey = $3::citext)" +
      return_period;
  // The order must follow the placeholder numbers $1 to $3.
  st.fill_params = {Value(workstation), Value(packed(f.suppliers)), Value(f.product)};
  // Added only together with the clauses that name $4 and $5, as the number of values must match
  // the placeholders. A period of 1 to 31 March binds 1 March and 1 April.
  if (period) {
    st.fill_params.emplace_back(f.from.date_part());
    st.fill_params.emplace_back(vb::DateAdd("d", 1, f.to.date_part()));
  }
  return st;
}

void fill_accountant_list(db::Connection& conn, const InboundReportFilter& f,
                          const std::string& workstation) {
  const AccountantListStatements st = accountant_list_statements(f, workstation);
  Marn_Generic::TransactionScope tx("frm_Fiscal_Document_In_Report.Gerar_Tabela_Relatorio()");
  // Clearing first keeps rows of an earlier run out of the new list; rows of other workstations
  // stay, as the delete is by workstation name.
  conn.execute(st.clear, st.clear_params);
  conn.execute(st.fill, st.fill_params);
  tx.commit();
}

std::optional<Found> supplier(db::Connection& conn, const std::string& dist_pkey) {
  return found(conn.open("SELECT dist_code, dist_desc FROM distributor WHERE dist_pkey = $1",
                         {Value(dist_pkey)}));
}

std::optional<Found> movement_type(db::Connection& conn, const std::string& moty_pkey) {
  return found(conn.open("SELECT moty_code, moty_desc FROM moviment_type WHERE moty_pkey = $1",
                         {Value(moty_pkey)}));
}

// The key itself is selected as the code of a family.
std::optional<Found> family(db::Connection& conn, const std::string& fal3_pkey) {
  return found(conn.open("SELECT fal3_pkey, fal3_desc FROM familyl3 WHERE fal3_pkey = $1",
                         {Value(fal3_pkey)}));
}

}  // namespace purchasing::inbound::reports
