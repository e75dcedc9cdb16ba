/*
 * Reads the payable titles of one inbound document with a single query and turns each row into a
 * plain record.
 */
#include "purchasing/inbound/dialogs/payables_view_store.h"

#include "platform/vb/strings.h"

namespace purchasing::inbound::dialogs {

// Amounts travel as text, so no floating-point value comes between the database and the currency
// type; 10.999 arrives as "10.99". A document without titles gives an empty list.
std::vector<PayableLine> document_payables(db::Connection& conn, const std::string& fiin_pkey) {
  std::vector<PayableLine> out;
  for (db::Recordset rs = conn.open(
           "SELECT topa_pkey, topa_docu_numb, topa_due__date,"
           " trunc(COALESCE(topa_valu, 0), 2)::text, trunc(COALESCE(topa_valu_liqu, 0), 2)::text"
           " FROM Account_ToPay WHERE topa_fiin_fkey = $1 ORDER BY"
           // A numeric sequence sorts by number: the tenth after the ninth.
           " CASE WHEN topa_sequ ~ '^[0-9]+$' THEN lpad(topa_sequ::text, 10, '0')"
           " ELSE topa_sequ::text END, topa_pkey",
           {db::Value(fiin_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    PayableLine l;
    l.key = vb::Trim(rs.Fields(0).Value().text_or_empty());
    l.number = vb::Trim(rs.Fields(1).Value().text_or_empty());
    // A title with no due date keeps the field empty instead of getting a made-up date.
    if (!rs.Fields(2).Value().is_null()) l.due = rs.Fields(2).Value().as_date();
    // An amount that cannot be parsed becomes zero, so one bad row does not stop the listing.
    l.value = vb::Currency::parse(rs.Fields(3).Value().text_or_empty()).value_or(vb::Currency());
    l.net = vb::Currency::parse(rs.Fields(4).Value().text_or_empty()).value_or(vb::Currency());
    out.push_back(l);
  }
  return out;
}

}  // namespace purchasing::inbound::dialogs
