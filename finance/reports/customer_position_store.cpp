/*
 * Reads one customer's receivables and heading data through the session's connection. The title
 * query is built as text: a filter that is set adds a condition and pushes its value onto a
 * parameter list, while column names come from a fixed mapping. The joins from a title through its
 * fiscal document to sales orders can repeat that title, so the rows are grouped back to one per
 * title key.
 */
#include "finance/reports/customer_position_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::reports {
namespace {

// A column name cannot be a bound parameter, so range and sort columns enter the SQL text through
// this fixed mapping. The last return serves a value outside the enumerators.
const char* column_name(TitleColumn c) {
  switch (c) {
    case TitleColumn::DueDate:
      return "t.tore_due__date";
    case TitleColumn::IssueDate:
      return "t.tore_regi_date";
    case TitleColumn::Document:
      return "t.tore_docu_numb";
    case TitleColumn::Customer:
      return "c.cust_desc";
    case TitleColumn::Nominal:
      return "t.tore_valu";
    case TitleColumn::Net:
      return "t.tore_valu_liqu";
    case TitleColumn::Paid:
      return "t.tore_paid_valu";
  }
  return "t.tore_due__date";
}

// A typed text as a LIKE pattern that matches it anywhere, its wild cards taken literally.
std::string contains(const std::string& text) {
  // A typed 10% becomes %10\%% after trimming, and a blank text becomes %%, which matches any
  // value that is not null.
  std::string out = "%";
  for (char ch : vb::Trim(text)) {
    if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "%";
}

std::string trimmed(const db::Recordset& rs, const char* field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}

vb::Currency money(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::Currency() : v.to_currency();
}

}  // namespace

std::vector<PositionTitle> customer_titles(const PositionFilter& f) {
  std::vector<db::Value> p{db::Value(f.customer)};
  // $1 is already the customer, so the first filter gets $2. The number is read right after its
  // own push, so two calls in one expression stay paired with their values in whichever order they
  // run.
  const auto param = [&p](db::Value v) {
    p.push_back(std::move(v));
    return "$" + std::to_string(p.size());
  };
  std::string where = "t.tore_cust_fkey = $1";
  if (f.document) where += " AND t.tore_docu_numb LIKE " + param(db::Value(contains(*f.document)));
  // The orders are left-joined, so this condition also drops titles without a linked order.
  if (f.order) where += " AND o.vivi_docu_numb LIKE " + param(db::Value(contains(*f.order)));
  // One date alone adds no condition. A due_to of 16 March becomes "before 17 March, midnight",
  // which keeps titles with a time on the 16th.
  if (f.due_from && f.due_to)
    where += " AND t.tore_due__date >= " + param(db::Value(f.due_from->date_part())) +
             " AND t.tore_due__date < " +
             param(db::Value(vb::DateTime::from_day_number(f.due_to->day_number() + 1)));
  if (f.range_column) {
    const std::string column = column_name(*f.range_column);
    where += " AND " + column + " BETWEEN " + param(db::Value(f.value - f.variation)) + " AND " +
             param(db::Value(f.value + f.variation));
  }
  if (f.state == TitleState::Open) where += " AND t.tore_valu_liqu > 0";
  if (f.state == TitleState::Settled) where += " AND t.tore_valu_liqu <= 0";
  std::vector<PositionTitle> out;
  // Grouping by the key forces an aggregate on the other columns; they are equal within a title's
  // repeated rows, so max just picks that value. The key at the end of the sort settles ties.
  for (db::Recordset rs = Session().Connection().open(
           "SELECT t.tore_pkey, max(t.tore_regi_date) AS issued, max(t.tore_due__date) AS due,"
           " max(t.tore_docu_numb) AS document, max(c.cust_desc) AS customer,"
           " max(t.tore_valu) AS nominal, max(t.tore_valu_liqu) AS net,"
           " max(t.tore_paid_valu) AS paid FROM Account_ToReceive t JOIN Customer c ON"
           " c.cust_pkey = t.tore_cust_fkey LEFT JOIN Fiscal_Document_Out d ON d.fiou_pkey ="
           " t.tore_fiou_fkey LEFT JOIN Fiscal_Document_Out_Sell_Order s ON s.fise_fiou_fkey ="
           " d.fiou_pkey LEFT JOIN Sell_Order o ON o.vivi_pkey = s.fise_vivi_fkey WHERE " +
               where + " GROUP BY t.tore_pkey ORDER BY max(" + column_name(f.order_by) + ")" +
               (f.descending ? " DESC" : "") + ", t.tore_pkey",
           p);
       !rs.EOF_(); rs.MoveNext()) {
    PositionTitle t;
    if (!rs.Fields("issued").Value().is_null()) t.issued = rs.Fields("issued").Value().to_date();
    if (!rs.Fields("due").Value().is_null()) t.due = rs.Fields("due").Value().to_date();
    t.document = trimmed(rs, "document");
    t.customer = trimmed(rs, "customer");
    t.nominal = money(rs, "nominal");
    t.net = money(rs, "net");
    t.paid = money(rs, "paid");
    t.key = trimmed(rs, "tore_pkey");
    out.push_back(std::move(t));
  }
  return out;
}

std::optional<CustomerHeader> customer_header(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cust_code, cust_desc, cust_alia FROM Customer WHERE cust_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CustomerHeader{trimmed(rs, "cust_code"), trimmed(rs, "cust_desc"),
                        trimmed(rs, "cust_alia")};
}

}  // namespace finance::reports
