#include "invoicing/workbench/dialogs/workbench_cancel_store.h"

#include <cctype>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "fiscal/saved_document/nota_fiscal_cancel_event.h"
#include "platform/vb/strings.h"

namespace invoicing::workbench {

bool return_request_to_pending(const std::string& solbp_id, const std::string& justification) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmFaturamento.COMMAND_Cancelar_Liberacao_Solicitacao()");
  const std::int64_t changed = conn.execute(
      "UPDATE Solicitacao_Liberacao SET solbp_situacao = 0"
      " WHERE solbp_id::text = $1 AND solbp_situacao = 2",
      {db::Value(vb::Trim(solbp_id))});
  if (changed == 0) return false;  // the scope rolls back
  conn.execute(
      "INSERT INTO Solicitacao_Liberacao_Log (sollg_solbp_id, sollg_data, sollg_situacao,"
      " sollg_cuse_fkey, sollg_observacoes) VALUES ($1::bigint, GETDATE(), 0, $2, $3)",
      {db::Value(vb::Trim(solbp_id)), db::Value(Session().UserKey),
       db::Value(vb::Trim(justification))});
  tx.commit();
  return true;
}

CancelDocument cancel_document(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT s.seri_modelo, d.fiou_stat, d.fiou_nfe_canc_protocolo, d.fiou_nfe_protocolo,"
      " x.fiex_nfe_protocolo_denegacao, d.fiou_site, d.fiou_nfe_chave_acesso,"
      " d.fiou_nfe_situacao, d.fiou_nfe_lote_numero, d.fiou_nfe_lote_recibo"
      " FROM Fiscal_Document_Out d"
      " LEFT JOIN Fiscal_Document_Out_ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
      " LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  CancelDocument doc;
  if (rs.EOF_()) return doc;
  doc.found = true;
  const std::string model = core::trimmed(rs, "seri_modelo");
  doc.electronic = model == "55" || model == "65";
  doc.status = core::trimmed(rs, "fiou_stat");
  doc.cancel_protocol = core::trimmed(rs, "fiou_nfe_canc_protocolo");
  doc.auth_protocol = core::trimmed(rs, "fiou_nfe_protocolo");
  doc.denial_protocol = core::trimmed(rs, "fiex_nfe_protocolo_denegacao");
  doc.site = core::trimmed(rs, "fiou_site");
  doc.access_key = core::trimmed(rs, "fiou_nfe_chave_acesso");
  doc.situation = core::trimmed(rs, "fiou_nfe_situacao");
  doc.sent = !core::trimmed(rs, "fiou_nfe_lote_numero").empty() ||
             !core::trimmed(rs, "fiou_nfe_lote_recibo").empty();
  return doc;
}

bool CancelDocument::pending() const {
  if (!electronic || !sent || access_key.size() != 44 || !auth_protocol.empty() ||
      !denial_protocol.empty())
    return false;
  const bool status = situation.size() >= 3 &&
                      std::isdigit(static_cast<unsigned char>(situation[0])) &&
                      std::isdigit(static_cast<unsigned char>(situation[1])) &&
                      std::isdigit(static_cast<unsigned char>(situation[2]));
  return !status || situation.rfind("103", 0) == 0 || situation.rfind("105", 0) == 0;
}

AccessKeyDocument document_by_access_key(const std::string& digits) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_pkey, fiou_stat, fiou_nfe_canc_protocolo FROM Fiscal_Document_Out"
      " WHERE fiou_nfe_chave_acesso = $1 ORDER BY fiou_pkey LIMIT 1",
      {db::Value(digits)});
  AccessKeyDocument doc;
  if (rs.EOF_()) return doc;
  doc.found = true;
  doc.fiou_pkey = core::trimmed(rs, "fiou_pkey");
  doc.status = core::trimmed(rs, "fiou_stat");
  doc.cancel_protocol = core::trimmed(rs, "fiou_nfe_canc_protocolo");
  return doc;
}

void reopen_for_cancellation(const std::string& fiou_pkey) {
  db::Connection& conn = Session().Connection();
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_stat = '4', fiou_nfe_ped_canc_date = GETDATE()"
      " WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  conn.execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_kard_fkey = NULL WHERE fiot_fiou_fkey = $1",
      {db::Value(fiou_pkey)});
}

bool cancellation_registered(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT 1 FROM Fiscal_Document_Out_Events WHERE fdov_fiou_fkey = $1 AND fdov_tpEvento = $2"
      " AND fdov_cStat IN ('135', '155') AND fdov_dhRegEvento IS NOT NULL AND"
      " fdov_nProt IS NOT NULL LIMIT 1",
      {db::Value(fiou_pkey), db::Value(fiscal::kCancellationEvent)});
  return !rs.EOF_();
}

}  // namespace invoicing::workbench
