/*
 * Prepares the quantities of a delivery schedule for invoicing and records the outcome as a
 * message. A schedule leads to its order, its lines can be checked against the stock, and
 * release_schedule() then replaces the order's quantities to invoice and returns the former ones,
 * which restore_releases() can write back. The caller must hold on to that list, as nothing here
 * stores it. The response functions share the key that insert_response() returns.
 */
#include "custom/specific/quenda_invoicing_store.h"

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/strings.h"

namespace custom::quenda_invoicing_store {

// Empty when the schedule does not exist and also when it points to no existing order, since the
// join drops both.
std::optional<ScheduleOrder> schedule_order(db::Connection& conn, long long schedule_id) {
  db::Recordset rs = conn.open(
      "SELECT v.vivi_pkey, v.vivi_docu_numb FROM Quenda_Umov_Agenda a"
      " JOIN Sell_Order v ON v.vivi_pkey = a.auge_vivi_fkey WHERE a.auge_id = $1",
      {db::Value(schedule_id)});
  if (rs.EOF_()) return std::nullopt;
  return ScheduleOrder{vb::Trim(rs.Fields(0).Value().text_or_empty()),
                       vb::Trim(rs.Fields(1).Value().text_or_empty())};
}

// Counts the schedule lines that the stock of their item's product and warehouse does not cover,
// locked stock included: with 5 free and 3 locked, a line of 10 counts and a line of 8 does not.
// The sum in the lateral query gives 0 when there is no stock row, so such a line counts as short
// instead of vanishing. Lines without a positive quantity are ignored.
long short_items(db::Connection& conn, long long schedule_id) {
  db::Recordset rs = conn.open(
      "SELECT count(*) FROM Quenda_Umov_Agenda_Item g"
      " JOIN Sell_Order_Iten i ON i.seli_pkey = g.augi_seli_fkey"
      " CROSS JOIN LATERAL (SELECT COALESCE(sum(COALESCE(s.stoc_actu_qty, 0) +"
      "   COALESCE(s.stoc_lock_qty, 0)), 0) AS available FROM Stock s"
      "   WHERE s.stoc_prod_fkey = i.seli_prod_fkey AND s.stoc_almx_fkey = i.seli_almx_fkey) st"
      " WHERE g.augi_auge_id = $1 AND COALESCE(g.augi_cf_quantidade, 0) > 0"
      "   AND st.available - g.augi_cf_quantidade < 0",
      {db::Value(schedule_id)});
  return static_cast<long>(rs.Fields(0).Value().to_double());
}

// Reading, clearing and setting share one transaction, so others never see the order with its
// quantities cleared but not yet set.
std::vector<Release> release_schedule(db::Connection& conn, const std::string& order_key,
                                      long long schedule_id) {
  Marn_Generic::TransactionScope tx(conn, "Quenda.Faturar_Agenda_Umov");
  std::vector<Release> before;
  // FOR UPDATE locks the items until the transaction ends, so the values saved here are the ones
  // the updates below overwrite.
  db::Recordset rs = conn.open(
      "SELECT seli_pkey, COALESCE(seli_qty_faturar, 0), COALESCE(seli_qty_conferido, 0)"
      " FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 ORDER BY seli_pkey FOR UPDATE",
      {db::Value(order_key)});
  for (; !rs.EOF_(); rs.MoveNext())
    before.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().to_double(),
                      rs.Fields(2).Value().to_double()});
  // All items of the order are cleared first, so that those outside the schedule do not keep an
  // earlier release and get invoiced with it.
  conn.execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = 0, seli_qty_conferido = 0"
      " WHERE seli_vivi_fkey = $1",
      {db::Value(order_key)});
  // A schedule that names an item twice releases the sum of its lines.
  conn.execute(
      "UPDATE Sell_Order_Iten i SET seli_qty_faturar = r.qty, seli_qty_conferido = r.qty"
      " FROM (SELECT i2.seli_pkey, LEAST(sum(g.augi_cf_quantidade), i2.seli_qty -"
      "   COALESCE(i2.seli_qty_cancelado, 0) - COALESCE(i2.seli_qty_faturado, 0)) AS qty"
      "   FROM Quenda_Umov_Agenda_Item g JOIN Sell_Order_Iten i2 ON i2.seli_pkey ="
      "   g.augi_seli_fkey WHERE g.augi_auge_id = $1 AND i2.seli_vivi_fkey = $2"
      "   GROUP BY i2.seli_pkey, i2.seli_qty, i2.seli_qty_cancelado, i2.seli_qty_faturado) r"
      " WHERE i.seli_pkey = r.seli_pkey AND i.seli_qty > COALESCE(i.seli_qty_cancelado, 0) +"
      "   COALESCE(i.seli_qty_faturado, 0) AND r.qty > 0",
      {db::Value(schedule_id), db::Value(order_key)});
  tx.commit();
  return before;
}

// Writes back the absolute values, so a change made to these items since the release is lost.
// Quantities that were null before come back as 0, because release_schedule() read them that way.
void restore_releases(db::Connection& conn, const std::vector<Release>& releases) {
  Marn_Generic::TransactionScope tx(conn, "Quenda.Faturar_Agenda_Umov");
  for (const Release& r : releases)
    conn.execute(
        "UPDATE Sell_Order_Iten SET seli_qty_faturar = $2, seli_qty_conferido = $3"
        " WHERE seli_pkey = $1",
        {db::Value(r.item), db::Value(r.to_invoice), db::Value(r.checked)});
  tx.commit();
}

// After release_schedule() a total of 0 means that the schedule released nothing. The COALESCE
// gives 0 for an order without items as well.
double released_total(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(sum(seli_qty_faturar), 0) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
      {db::Value(order_key)});
  return rs.Fields(0).Value().to_double();
}

// The flag sets two columns that must agree: OK with 1, or WARNING with 0. The key is generated by
// the database and comes back through RETURNING; keep it, as both functions below find the message
// by it.
std::string insert_response(db::Connection& conn, const std::string& msg_id,
                            const std::string& text, bool ok, const std::string& user_key,
                            const std::string& branch) {
  db::Recordset rs = conn.open(
      "INSERT INTO VOQ_Interop_Messages (itms_pkey, itms_msg_id, itms_datetime, itms_subject,"
      " itms_sended_name, itms_sended_value, itms_returned_name, itms_returned_value,"
      " itms_type, itms_sucess, itms_module_name, itms_cuse_fkey, itms_site)"
      " VALUES (NEWID(), $1, GETDATE(), $2, NULL, NULL, $3, $4, 'RESPONSE', $5, '', $6, $7)"
      " RETURNING itms_pkey",
      {db::Value(msg_id), db::Value(kSubject), db::Value(ok ? "OK" : "WARNING"), db::Value(text),
       db::Value(ok ? 1 : 0), db::Value(user_key), db::Value(branch)});
  return rs.Fields(0).Value().text_or_empty();
}

// Replaces the text only and leaves the recorded outcome alone. A key that matches no message
// changes nothing and is not reported.
void update_response(db::Connection& conn, const std::string& key, const std::string& text) {
  conn.execute("UPDATE VOQ_Interop_Messages SET itms_returned_value = $2 WHERE itms_pkey = $1",
               {db::Value(key), db::Value(text)});
}

// Turns a response recorded as OK into a warning, changing name and flag in one statement so that
// they stay in agreement.
void fail_response(db::Connection& conn, const std::string& key, const std::string& text) {
  conn.execute(
      "UPDATE VOQ_Interop_Messages SET itms_returned_name = 'WARNING', itms_returned_value = $2,"
      " itms_sucess = 0 WHERE itms_pkey = $1",
      {db::Value(key), db::Value(text)});
}

}  // namespace custom::quenda_invoicing_store
