// The console's bulk changes of issued documents: note type and real exit, each in one
// transaction so that a failure leaves every document as it was.
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "invoicing/console/console_store.h"

namespace invoicing::console {

namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

std::vector<Entry> note_types() {
  db::Recordset rs = conn().open(
      "SELECT sopo_pkey, sopo_desc FROM Sell_Order_Position ORDER BY sopo_desc, sopo_pkey");
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 1), core::trimmed(rs, 0)});
  return out;
}

BulkResult change_note_type(const std::vector<std::string>& documents,
                            const std::optional<std::string>& note_type) {
  BulkResult result;
  Marn_Generic::TransactionScope tx("frmManutNF.Cmd_Alterar_Tipo_Nota()");
  const db::Value type = note_type ? db::Value(*note_type) : db::Value::null();
  for (const std::string& key : documents) {
    if (conn().execute("UPDATE Fiscal_Document_Out SET fiou_sopo_fkey = $1 WHERE fiou_pkey = $2",
                       {type, db::Value(key)}) > 0)
      ++result.changed;
    else
      result.missing.push_back(key);
  }
  tx.commit();
  return result;
}

BulkResult change_real_exit(const std::vector<std::string>& documents, vb::DateTime exit,
                            const std::string& user_key) {
  BulkResult result;
  Marn_Generic::TransactionScope tx("frmManutNF.Cmd_Alterar_Saida_Real()");
  for (const std::string& key : documents) {
    // The document row is held until the end, so its issue date cannot change meanwhile.
    db::Recordset doc = conn().open(
        "SELECT fiou_date, fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = $1"
        " FOR UPDATE",
        {db::Value(key)});
    if (doc.EOF_()) {
      result.missing.push_back(key);
      continue;
    }
    const db::Value issued = doc.Fields(0).Value();
    if (!issued.is_null() && issued.to_date().date_part() > exit.date_part()) {
      tx.rollback();
      result.changed = 0;
      result.refused_number = core::trimmed(doc, 1);
      return result;
    }
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_data_saida_real) VALUES ($1, $2)"
        " ON CONFLICT (fiex_fiou_fkey) DO UPDATE SET fiex_data_saida_real = EXCLUDED."
        "fiex_data_saida_real",
        {db::Value(key), db::Value(exit)});
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_despacho_cuse_fkey = $1, fiou_despacho_datetime ="
        " GETDATE() WHERE fiou_pkey = $2",
        {db::Value(user_key), db::Value(key)});
    ++result.changed;
  }
  if (!result.missing.empty()) {
    tx.rollback();
    result.changed = 0;
    return result;
  }
  tx.commit();
  return result;
}

}  // namespace invoicing::console
