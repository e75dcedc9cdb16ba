/*
 * Writes the audit's corrections straight to the database and answers the small lookups that go
 * with them. The usual path is read_movement for the chosen type, cfop_for to pick one of its
 * three CFOPs, then change_movement with both. Each change checks the user's right before it
 * touches a row and returns NoRight with nothing written. Done means the statements ran, not that
 * a row was found.
 */
#include "purchasing/inbound/audit/audit_corrections.h"

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/audit_store.h"
#include "security/rights/record_rights.h"

namespace purchasing::audit {

namespace {

db::Connection& conn() { return Session().Connection(); }

bool may_correct() {
  return security::holds_record_right(kInboundForm, security::RecordChange::Edit);
}

}  // namespace

std::optional<MovementChoice> read_movement(const std::string& moty_pkey) {
  // The last column supplies the code: a blank or null moty_code falls back to the first four
  // characters of the key.
  db::Recordset rs = conn().open(
      "SELECT moty_pkey, moty_desc, moty_cfop_code, moty_cfop_oust, moty_cfop_ouco,"
      " COALESCE(NULLIF(btrim(moty_code), ''), left(moty_pkey, 4))"
      " FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(moty_pkey)});
  if (rs.EOF_()) return std::nullopt;
  const auto t = [&rs](int c) { return vb::Trim(rs.Fields(c).Value().text_or_empty()); };
  MovementChoice m;
  m.key = t(0);
  m.code = t(5);
  m.desc = t(1);
  m.cfop_code = t(2);
  m.cfop_oust = t(3);
  m.cfop_ouco = t(4);
  return m;
}

std::string cfop_for(const MovementChoice& m, const std::string& emitter_state,
                     const std::string& branch_state) {
  const std::string emitter = vb::UCase(vb::Trim(emitter_state));
  // The empty test keeps two unknown states from passing as the same state. For a branch in SP,
  // "sp " gives the own-state CFOP, "EX" the one abroad, and "RJ" or an unknown state the one for
  // another state.
  if (!emitter.empty() && emitter == vb::UCase(vb::Trim(branch_state))) return m.cfop_code;
  if (emitter == "EX") return m.cfop_ouco;
  return m.cfop_oust;
}

CorrectionResult change_movement(const std::string& fiin_pkey,
                                 const std::vector<std::string>& items,
                                 const MovementChoice& movement, const std::string& cfop) {
  if (!may_correct()) return CorrectionResult::NoRight;
  std::vector<std::string> in_order = items;
  // Two users correcting overlapping items then lock the rows in the same order, so neither ends
  // up waiting on the other in a circle. Sorting a copy leaves the caller's list alone.
  std::sort(in_order.begin(), in_order.end());
  Marn_Generic::TransactionScope tx("frm_Fiscal_Document_In_SPED.cmdAlterar_Click()");
  for (const std::string& item : in_order) {
    // This locks the row and proves that the item belongs to the document, which is why the update
    // below can go by the item key alone.
    db::Recordset rs = conn().open(
        "SELECT fiit_kard_fkey FROM Fiscal_Document_In_Item WHERE fiit_pkey = $1"
        " AND fiit_fiin_fkey = $2 FOR UPDATE",
        {db::Value(item), db::Value(fiin_pkey)});
    // An item that is gone or belongs to another document is passed over, and the rest are still
    // corrected.
    if (rs.EOF_()) continue;
    const std::string kardex = vb::Trim(rs.Fields(0).Value().text_or_empty());
    conn().execute(
        "UPDATE Fiscal_Document_In_Item SET fiit_moty_fkey = $2, fiit_clas_fkey = $3"
        " WHERE fiit_pkey = $1",
        {db::Value(item), db::Value(movement.key), db::Value(cfop)});
    // An item without a kardex link has no stock movement to bring in line.
    if (!kardex.empty()) {
      // The kardex key is a number: a stored key that is not one matches no row.
      conn().execute(
          "UPDATE Kardex SET kard_moty_fkey = $2, kard_moty_desc = $3, kard_memo = $4"
          " WHERE kard_pkey::text = $1",
          {db::Value(kardex), db::Value(movement.key), db::Value(movement.desc),
           db::Value(kKardexMemo)});
    }
  }
  // Item and kardex rows are changed together, so the commit waits until every item has been
  // handled.
  tx.commit();
  return CorrectionResult::Done;
}

CorrectionResult change_customer(const std::string& fiin_pkey, const std::string& cust_pkey) {
  if (!may_correct()) return CorrectionResult::NoRight;
  // A single statement needs no transaction scope. The code stored beside the key is the key from
  // its third character on, so "AB0123" gives "0123"; the supplier key of the document is left as
  // it is.
  conn().execute(
      "UPDATE Fiscal_Document_In SET fiin_cust_fkey = $2, fiin_dist_code = $3"
      " WHERE fiin_pkey = $1",
      {db::Value(fiin_pkey), db::Value(cust_pkey), db::Value(vb::Mid(cust_pkey, 3))});
  return CorrectionResult::Done;
}

CorrectionResult change_supplier(const std::string& fiin_pkey, const std::string& dist_pkey) {
  if (!may_correct()) return CorrectionResult::NoRight;
  Marn_Generic::TransactionScope tx("frm_Fiscal_Document_In_SPED.cmdAlterarEmitente_Click()");
  conn().execute(
      "UPDATE Fiscal_Document_In SET fiin_dist_fkey = $2, fiin_dist_code = $3"
      " WHERE fiin_pkey = $1",
      {db::Value(fiin_pkey), db::Value(dist_pkey), db::Value(vb::Mid(dist_pkey, 3))});
  // The payables carry their own supplier key, so they change in the same transaction; otherwise
  // the document and its debts could name different suppliers.
  conn().execute("UPDATE Account_ToPay SET topa_dist_fkey = $2 WHERE topa_fiin_fkey = $1",
                 {db::Value(fiin_pkey), db::Value(dist_pkey)});
  tx.commit();
  return CorrectionResult::Done;
}

std::string item_product(const std::string& fiit_pkey) {
  db::Recordset rs =
      conn().open("SELECT fiit_prod_fkey FROM Fiscal_Document_In_Item WHERE fiit_pkey = $1",
                  {db::Value(fiit_pkey)});
  // A missing item and an item with a null product both give an empty text.
  return rs.EOF_() ? "" : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

std::string party_name(const std::string& key, bool supplier) {
  db::Recordset rs =
      supplier
          ? conn().open("SELECT dist_desc FROM Distributor WHERE dist_pkey = $1", {db::Value(key)})
          : conn().open("SELECT cust_desc FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
  // An unknown key gives an empty name, not an error.
  return rs.EOF_() ? "" : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace purchasing::audit
