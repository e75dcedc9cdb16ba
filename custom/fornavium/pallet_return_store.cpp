/*
 * Serves three independent reads on the caller's connection, opening no transaction of its own.
 * The receivable read takes no lock, so its pending value may be outdated by the time something is
 * written. The locking read fetches that value again and holds the row, which needs a transaction
 * already open on the same connection.
 */
#include "custom/fornavium/pallet_return_store.h"

#include "platform/vb/strings.h"

namespace custom::pallet_return_store {

std::optional<Receivable> receivable(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT c.cust_code, c.cust_alia, k.carr_alia, v.vivi_docu_numb, t.tore_valu,"
      " t.tore_paid_valu, t.tore_valu_liqu FROM Account_ToReceive t JOIN Customer c ON"
      " c.cust_pkey = t.tore_cust_fkey JOIN Sell_Order v ON v.vivi_pkey = t.tore_vivi_fkey"
      " JOIN Carrier k ON k.carr_pkey = v.vivi_carr_fkey WHERE t.tore_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  const auto text = [&rs](int i) { return vb::Trim(rs.Fields(i).Value().text_or_empty()); };
  // A NULL amount counts as 0, so the sums need no null check.
  const auto number = [&rs](int i) {
    const db::Value v = rs.Fields(i).Value();
    return v.is_null() ? 0.0 : v.to_double();
  };
  return Receivable{text(0), text(1), text(2), text(3), number(4), number(5), number(6)};
}

std::optional<double> locked_pending(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(tore_valu_liqu, 0) FROM Account_ToReceive WHERE tore_pkey = $1 FOR UPDATE",
      {db::Value(key)});
  // No row gives nullopt, while a row with a NULL pending value gives 0.
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().to_double();
}

std::string issue_finance_type(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT mofi_pkey FROM Moviment_Finance_Type WHERE mofi_emissao = 1 ORDER BY mofi_pkey"
      " LIMIT 1");
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace custom::pallet_return_store
