#include "invoicing/workbench/dialogs/series_change_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"

namespace invoicing::workbench {

namespace {

std::string first_text(const char* sql, const std::string& key) {
  db::Recordset rs = Session().Connection().open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace

std::string series_branch(const std::string& vivi_pkey, const std::string& fiou_pkey) {
  return vivi_pkey.empty()
             ? first_text("SELECT fiou_site FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                          fiou_pkey)
             : first_text("SELECT vivi_site FROM Sell_Order WHERE vivi_pkey = $1", vivi_pkey);
}

std::string document_status(const std::string& fiou_pkey) {
  return first_text("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = $1", fiou_pkey);
}

std::string group_of_document(const std::string& fiou_pkey) {
  return first_text(
      "SELECT fiex_grupo_fiou_fkey FROM Fiscal_Document_Out_ex WHERE fiex_fiou_fkey = $1",
      fiou_pkey);
}

std::string series_model(const std::string& seri_pkey) {
  return first_text("SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = $1", seri_pkey);
}

bool document_has_items(const std::string& fiou_pkey, bool services) {
  db::Recordset rs = Session().Connection().open(
      "SELECT 1 FROM Fiscal_Document_Out_Item i JOIN Product p ON p.prod_pkey = i.fiot_prod_fkey"
      " WHERE i.fiot_fiou_fkey = $1 AND COALESCE(p.prod_service, 0) = $2 LIMIT 1",
      {db::Value(fiou_pkey), db::Value(services ? 1 : 0)});
  return !rs.EOF_();
}

void write_series(const std::string& vivi_pkey, const std::string& fiou_pkey,
                  const std::string& seri_pkey) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmFaturamento_AlterSerie.cmdSave_Click()");
  if (!vivi_pkey.empty()) {
    conn.execute("UPDATE Sell_Order SET vivi_seri = $2, vivi_expo_date = NULL WHERE vivi_pkey = $1",
                 {db::Value(vivi_pkey), db::Value(seri_pkey)});
  } else if (!fiou_pkey.empty()) {
    conn.execute("UPDATE Fiscal_Document_Out SET fiou_seri = $2 WHERE fiou_pkey = $1",
                 {db::Value(fiou_pkey), db::Value(seri_pkey)});
    if (series_model(seri_pkey) == "65") {
      conn.execute(
          "UPDATE Fiscal_Document_Out_ex SET fiex_nfe_indFinal = 1, fiex_nfe_indPres = 1"
          " WHERE fiex_fiou_fkey = $1",
          {db::Value(fiou_pkey)});
    }
  }
  tx.commit();
}

}  // namespace invoicing::workbench
