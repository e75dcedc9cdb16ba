/*
 * Reads and writes quality reports in the table RQD. load and list build their queries from the
 * same origin expression and joins, so a report shows the same origin text in both. inbound_origin
 * and nonconformities supply keys that a new report can carry, and next_number only previews its
 * number. save_new takes the real number and inserts the row in one transaction, so the number it
 * returns is the one to show, not the preview.
 */
#include "production/quality_reports/quality_report_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"

namespace production::quality_reports {

namespace {

using core::text_of;
using core::trimmed;

core::NextNumberRequest numbering() {
  return {.table = "RQD", .column = "rrqd_docu_numb", .kind = core::NumberColumn::DigitText};
}
// Pads to ten digits, so 42 becomes 0000000042. The equal width makes text order agree with number
// order, which list needs when it sorts by rrqd_docu_numb. A longer number is not cut.
std::string shown(std::int64_t n) { return fmt::format("{:010d}", n); }

// What a report was raised on, as shown: the inbound document or the production order.
constexpr const char* kOrigin =
    "CASE WHEN i.fiit_pkey IS NOT NULL THEN 'NF ' || COALESCE(btrim(COALESCE(d.dist_code,"
    " c.cust_code)::text), '') || ' - ' || COALESCE(btrim(f.fiin_type::text), '') || ' - ' ||"
    " COALESCE(btrim(f.fiin_code::text), '') WHEN m.prom_pkey IS NOT NULL THEN 'OP ' ||"
    " COALESCE(btrim(o.pror_docu_numb::text), '') ELSE '' END";
// The joins are all LEFT JOINs, so a report without a product, or with only one kind of origin,
// still yields its row. kOrigin and the queries that append this text use its aliases, so renaming
// one here breaks them.
constexpr const char* kFrom =
    " FROM RQD r LEFT JOIN Product p ON p.prod_pkey = r.rrqd_prod_fkey LEFT JOIN"
    " Fiscal_Document_In_Item i ON i.fiit_pkey = r.rrqd_origem_fiit_fkey LEFT JOIN"
    " Fiscal_Document_In f ON f.fiin_pkey = i.fiit_fiin_fkey LEFT JOIN Distributor d ON"
    " d.dist_pkey = f.fiin_dist_fkey LEFT JOIN Customer c ON c.cust_pkey = f.fiin_cust_fkey LEFT"
    " JOIN Production_Order_Moviment m ON m.prom_pkey = r.rrqd_origem_prom_fkey LEFT JOIN"
    " Production_Order o ON o.pror_pkey = m.prom_pror_fkey";

}  // namespace

std::optional<Report> load(db::Connection& conn, const std::string& rrqd_pkey) {
  // Fields are read below by position, so a column added in the middle of this list shifts the
  // ones after it. The date is not coalesced and stays a variant that may be null.
  db::Recordset rs = conn.open(
      std::string("SELECT r.rrqd_pkey, r.rrqd_docu_numb, r.rrqd_regi_date, ") + kOrigin +
          ", COALESCE(r.rrqd_origem_fiit_fkey, ''), COALESCE(r.rrqd_origem_prom_fkey, ''),"
          " COALESCE(r.rrqd_prod_fkey, ''), COALESCE(p.prod_desc, ''), COALESCE(r.rrqd_qtde, 0),"
          " COALESCE(r.rrqd_ncon_fkey, ''), COALESCE(r.rrqd_problema_detectado, ''),"
          " COALESCE(r.rrqd_registro_ocorrencia, 0)" +
          kFrom + " WHERE r.rrqd_pkey = $1",
      {db::Value(rrqd_pkey)});
  if (rs.EOF_()) return std::nullopt;
  Report r;
  r.key = text_of(rs, 0);
  r.number = trimmed(rs, 1);
  r.date = rs.Fields(2).Value();
  r.origin = text_of(rs, 3);
  r.inbound_item = text_of(rs, 4);
  r.programming = text_of(rs, 5);
  r.product = text_of(rs, 6);
  r.product_desc = trimmed(rs, 7);
  r.quantity = rs.Fields(8).Value().to_double();
  r.nonconformity = text_of(rs, 9);
  r.problem = text_of(rs, 10);
  r.occurrence_only = rs.Fields(11).Value().to_long() != 0;
  return r;
}

std::vector<Listed> list(db::Connection& conn, const vb::DateTime& from, const vb::DateTime& to,
                         const std::string& text) {
  // Both bounds are cast to dates and the upper one is moved on by a day: with `to` on 10 March, a
  // report registered that day at 23:59 is kept and one at 00:00 on 11 March is not. Comparing
  // with <= would lose the last day after midnight.
  db::Recordset rs = conn.open(
      std::string("SELECT r.rrqd_pkey, btrim(COALESCE(r.rrqd_docu_numb::text, '')),"
                  " r.rrqd_regi_date, ") +
          kOrigin +
          ", btrim(COALESCE(p.prod_bar__code::text, '')) || ' - ' || COALESCE(btrim(p.prod_desc),"
          " ''), COALESCE(r.rrqd_qtde, 0), COALESCE(btrim(n.ncon_desc), ''),"
          " COALESCE(r.rrqd_registro_ocorrencia, 0)" +
          kFrom +
          " LEFT JOIN Nao_Conformidades n ON n.ncon_pkey = r.rrqd_ncon_fkey WHERE"
          " r.rrqd_regi_date >= $1::date AND r.rrqd_regi_date < $2::date + 1 AND ($3 = '' OR"
          " r.rrqd_docu_numb LIKE '%' || $3 || '%' OR p.prod_bar__code LIKE '%' || $3 || '%' OR"
          " p.prod_desc LIKE '%' || $3 || '%') ORDER BY r.rrqd_regi_date DESC, r.rrqd_docu_numb"
          " DESC",
      {db::Value(from), db::Value(to), db::Value(text)});
  std::vector<Listed> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Listed l;
    l.key = text_of(rs, 0);
    l.number = text_of(rs, 1);
    l.date = rs.Fields(2).Value();
    l.origin = text_of(rs, 3);
    l.product = text_of(rs, 4);
    l.quantity = rs.Fields(5).Value().to_double();
    l.nonconformity = text_of(rs, 6);
    l.occurrence_only = rs.Fields(7).Value().to_long() != 0;
    out.push_back(std::move(l));
  }
  return out;
}

std::optional<InboundOrigin> inbound_origin(db::Connection& conn, const std::string& fiin_pkey) {
  db::Recordset doc = conn.open(
      "SELECT 'NF ' || COALESCE(btrim(COALESCE(d.dist_code, c.cust_code)::text), '') || ' - ' ||"
      " COALESCE(btrim(f.fiin_type::text), '') || ' - ' || COALESCE(btrim(f.fiin_code::text), '')"
      " FROM Fiscal_Document_In f LEFT JOIN Distributor d ON d.dist_pkey = f.fiin_dist_fkey LEFT"
      " JOIN Customer c ON c.cust_pkey = f.fiin_cust_fkey WHERE f.fiin_pkey = $1",
      {db::Value(fiin_pkey)});
  if (doc.EOF_()) return std::nullopt;
  InboundOrigin out{text_of(doc, 0), {}};
  // The description comes from the product or, failing that, from the item's own text. A document
  // without items still returns its caption with an empty list; only a missing document returns
  // nothing.
  db::Recordset rs = conn.open(
      "SELECT i.fiit_pkey, i.fiit_prod_fkey, btrim(COALESCE(p.prod_bar__code::text, '')) || ' - '"
      " || COALESCE(p.prod_desc, i.fiit_prod_desc, ''), COALESCE(i.fiit_qty, 0) FROM"
      " Fiscal_Document_In_Item i LEFT JOIN Product p ON p.prod_pkey = i.fiit_prod_fkey WHERE"
      " i.fiit_fiin_fkey = $1 ORDER BY i.fiit_pkey",
      {db::Value(fiin_pkey)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.items.push_back(
        {text_of(rs, 0), text_of(rs, 1), text_of(rs, 2), rs.Fields(3).Value().to_double()});
  return out;
}

std::vector<Choice> nonconformities(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT ncon_pkey, COALESCE(ncon_desc, '') FROM Nao_Conformidades ORDER BY ncon_desc,"
      " ncon_pkey");
  std::vector<Choice> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({text_of(rs, 0), trimmed(rs, 1)});
  return out;
}

std::string next_number(db::Connection& conn) {
  // An aggregate without GROUP BY gives one row even on an empty table, so no EOF check is needed;
  // there the result is 0 + 1, shown as 0000000001. Nothing is reserved, so another save may take
  // this number first.
  db::Recordset rs = conn.open(
      "SELECT COALESCE(MAX(voq_digit_number(btrim(rrqd_docu_numb::text))), 0) + 1 FROM RQD");
  return shown(rs.Fields(0).Value().to_long());
}

std::string save_new(db::Connection& conn, const Report& r) {
  Marn_Generic::TransactionScope tx(conn, "frmRQD.cmdSalvar_Click()");
  const std::string number = shown(core::next_number(conn, numbering()));
  // The report's own key, number and date are ignored: the key and date are made in the statement.
  // Absent origins and non-conformity are stored as NULL, which load turns back into empty text.
  conn.execute(
      "INSERT INTO RQD (rrqd_pkey, rrqd_docu_numb, rrqd_regi_date, rrqd_origem_fiit_fkey,"
      " rrqd_origem_prom_fkey, rrqd_prod_fkey, rrqd_qtde, rrqd_ncon_fkey, rrqd_problema_detectado,"
      " rrqd_registro_ocorrencia, rrqd_abertura_empl_fkey) VALUES (NEWID(), $1, GETDATE(),"
      " NULLIF($2, ''), NULLIF($3, ''), $4, $5, NULLIF($6, ''), $7, $8, $9)",
      {db::Value(number), db::Value(r.inbound_item), db::Value(r.programming), db::Value(r.product),
       db::Value(r.quantity), db::Value(r.nonconformity), db::Value(r.problem),
       db::Value(r.occurrence_only ? 1 : 0), db::Value(Session().UserKey)});
  tx.commit();
  return number;
}

}  // namespace production::quality_reports
