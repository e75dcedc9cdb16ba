/*
 * Provides the two database steps for moving a bank movement to another account. The caller loads
 * the old movement, normally under the lock, and once the movement exists under its new key calls
 * relink_and_delete to redirect the references and drop the old row.
 */
#include "finance/banks/movement_move_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"

namespace finance::banks {

std::optional<StoredMovement> MovementMoveStore::load(const std::string& key, bool lock) {
  // The lock names m alone because PostgreSQL rejects FOR UPDATE on the nullable side of an outer
  // join, where a and b stand. The bank code is cut from the bank key: '01237' gives '237'.
  db::Recordset rs = Session().Connection().open(
      std::string(
          "SELECT m.bamo_pkey, m.bamo_bacc_fkey, substring(a.bacc_bank_fkey from 3 for 3),"
          " b.bank_desc, a.bacc_code, m.bamo_conc, m.bamo_data_refe, m.bamo_docu_numb,"
          " m.bamo_valu, m.bamo_hist, m.bamo_chave_transf, m.bamo_mov_estornado_bamo_fkey,"
          " m.bamo_hifn_fkey, m.bamo_acpa_fkey FROM Bank_Account_Moviment m LEFT JOIN"
          " Bank_Account a ON a.bacc_pkey = m.bamo_bacc_fkey LEFT JOIN Bank b ON b.bank_pkey ="
          " a.bacc_bank_fkey WHERE m.bamo_pkey = $1") +
          (lock ? " FOR UPDATE OF m" : ""),
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  StoredMovement m;
  m.key = core::trimmed(rs, 0);
  m.account = core::trimmed(rs, 1);
  m.bank_code = core::trimmed(rs, 2);
  m.bank_desc = core::trimmed(rs, 3);
  m.account_code = core::trimmed(rs, 4);
  m.reconciled = core::flag(rs, 5);
  // A null date leaves the reference at its default.
  if (!rs.Fields(6).Value().is_null()) m.reference = rs.Fields(6).Value().as_date();
  m.document = core::trimmed(rs, 7);
  m.value = engine::money(rs.Fields(8).Value());
  m.history = core::trimmed(rs, 9);
  m.transfer_key = core::trimmed(rs, 10);
  m.reversed_key = core::trimmed(rs, 11);
  m.history_key = core::trimmed(rs, 12);
  m.payment_type = core::trimmed(rs, 13);
  return m;
}

void MovementMoveStore::relink_and_delete(const std::string& old_key, const std::string& new_key) {
  db::Connection& conn = Session().Connection();
  // The old key is $1 and the new one $2 in all four updates.
  const std::vector<db::Value> p = {db::Value(old_key), db::Value(new_key)};
  conn.execute(
      "UPDATE Account_ToReceive_Moviment SET remo_bamo_fkey = $2 WHERE remo_bamo_fkey = $1", p);
  conn.execute("UPDATE Account_ToPay_Moviment SET pamo_bamo_fkey = $2 WHERE pamo_bamo_fkey = $1",
               p);
  conn.execute(
      "UPDATE Bank_Account_Moviment_Checks SET bach_bamo_fkey = $2 WHERE bach_bamo_fkey = $1", p);
  // A reversal that named the moved movement names it under its new key.
  conn.execute(
      "UPDATE Bank_Account_Moviment SET bamo_mov_estornado_bamo_fkey = $2 WHERE"
      " bamo_mov_estornado_bamo_fkey = $1",
      p);
  // Deleted last, once nothing updated above still points at the old key; a reference left behind
  // would block the delete or dangle, depending on the constraints. Only the old key is bound, as
  // the statement has a single placeholder.
  conn.execute("DELETE FROM Bank_Account_Moviment WHERE bamo_pkey = $1", {db::Value(old_key)});
}

}  // namespace finance::banks
