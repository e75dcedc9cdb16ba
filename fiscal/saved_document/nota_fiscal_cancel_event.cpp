#include "fiscal/saved_document/nota_fiscal_cancel_event.h"

#include <string>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/interaction.h"
#include "stock/cancellation/cancellation_outgoing.h"

namespace fiscal {

void Cls_NotaFiscal::Verificar_Evento_Cancelamento(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT e.fdov_nProt, e.fdov_dhRegEvento, d.fiou_stat, s.seri_modelo "
      "FROM Fiscal_Document_Out_Events e JOIN Fiscal_Document_Out d ON d.fiou_pkey = "
      "e.fdov_fiou_fkey LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri "
      "WHERE e.fdov_fiou_fkey = $1 AND e.fdov_tpEvento = $2 AND e.fdov_cStat IN ('135', '155') "
      "AND e.fdov_dhRegEvento IS NOT NULL AND e.fdov_nProt IS NOT NULL "
      "ORDER BY e.fdov_nSeqEvento DESC NULLS LAST, e.fdov_id DESC LIMIT 1",
      {db::Value(sFiou_Pkey), db::Value(kCancellationEvent)});
  if (rs.EOF_()) return;
  const db::Value status = rs.Fields("fiou_stat").Value();
  if (status.is_null() || vb::Trim(status.text_or_empty()) == "6") return;
  const std::string protocol = core::text_of(rs, "fdov_nProt");
  const db::Value registered = rs.Fields("fdov_dhRegEvento").Value();
  const std::string model = core::trimmed(rs, "seri_modelo");

  std::string key = sFiou_Pkey;
  bool return_order = true;
  std::string order;
  {
    Marn_Generic::TransactionScope tx("Cls_NotaFiscal.Verificar_Evento_Cancelamento()");
    // A receivable in a bank remittance file makes the engine refuse the undo before it writes
    // anything; it keeps its message for after the commit.
    bool use_transaction = false;
    stock::Document_Out_Cancel(key, use_transaction, return_order, order);
    conn.execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = '101-Cancelamento de NF-e "
        "homologado', fiou_nfe_canc_protocolo = $2, fiou_nfe_canc_datetime = $3 "
        "WHERE fiou_pkey = $1",
        {db::Value(sFiou_Pkey), db::Value(protocol), registered});
    tx.commit();
  }
  // Refused with its message and nothing undone: the cancellation stays recorded and the
  // status as it was, so a later check tries the undo again.
  if (const std::string& refusal = stock::Document_Out_Cancel_Aviso(); !refusal.empty())
    vb::MsgBox(refusal, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);

  if (model == "65") {
    Cls_Interop interop;
    std::string id, error;
    if (!interop.Send_Message(Cls_Interop::kModuloConector,
                              interop_subjects::IMPRIMIR_CANCELAMENTO_NFCE, id, "", sFiou_Pkey,
                              error, "", true)) {
      vb::MsgBox("Não foi possível imprimir o CANCELANENTO DA NFC-e\r\n\r\n" + error,
                 vb::vbExclamation, core::kAppTitle);
    }
  }
}

}  // namespace fiscal
