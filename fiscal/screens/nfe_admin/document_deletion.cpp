// Deletion of a cancelled outgoing document that was never authorised: every row that hangs on
// it goes, from the leaves to the document, in one transaction; its kardex rows stay as
// history, unlinked and marked with who deleted it and when.
#include <string>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

constexpr const char* kSource = "Cls_NotaFiscal.Document_Delete()";

// The rows of the document, each statement restricted by the document key ($1); the rows
// reached through the items and the CRM events go before the items and the events.
constexpr const char* kDeletions[] = {
    "DELETE FROM Carta_Correcao_Item WHERE cori_ccor_fkey IN"
    " (SELECT ccor_pkey FROM Carta_Correcao WHERE ccor_fiou_fkey = $1)",
    "DELETE FROM Carta_Correcao WHERE ccor_fiou_fkey = $1",
    "DELETE FROM QIX_Livro_Fiscal WHERE livr_fiot_fkey IN"
    " (SELECT fiot_pkey FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1)",
    "DELETE FROM Fiscal_Document_Out_Volumes_Detail WHERE fivd_fiot_fkey IN"
    " (SELECT fiot_pkey FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1)",
    "DELETE FROM Fiscal_Document_Out_Volumes WHERE fiov_fiou_fkey = $1",
    "DELETE FROM Fiscal_Document_Out_Item_IBSCBS WHERE fiotic_fiot_id IN"
    " (SELECT fiot_id FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1)",
    "DELETE FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1",
    nullptr,  // the kardex rows: unlinked with the deletion note
    "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN"
    " (SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_fiou_fkey = $1)",
    "DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN"
    " (SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_fiou_fkey = $1)",
    "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN"
    " (SELECT crmf_id FROM CRM_Follow_Up WHERE crmf_fiou_fkey = $1)",
    "DELETE FROM CRM_Follow_Up WHERE crmf_fiou_fkey = $1",
    "DELETE FROM Fiscal_Document_Out_Referenciada WHERE fdorf_fiou_fkey = $1",
    "DELETE FROM Fiscal_Document_Out_Referenciada WHERE fdorf_referenciada_fiou_fkey = $1",
    "DELETE FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1",
    "DELETE FROM Fiscal_Document_Out_Acesso_XML WHERE fdoax_fiou_fkey = $1",
    "DELETE FROM Fiscal_Document_Out_Comission WHERE fico_fiou_fkey = $1",
    "UPDATE Solicitacao_Liberacao SET solbp_fiou_fkey = NULL WHERE solbp_fiou_fkey = $1",
    "DELETE FROM Fiscal_Document_Out_Delivery WHERE fdodl_fiou_fkey = $1",
    "DELETE FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
};

bool refuse(const std::string& reason) {
  Voq_Proc::ShowTaskDialog(nullptr, "Não Permitido", reason, "", Voq_Proc::kMessageTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
  return false;
}

}  // namespace

bool Cls_NotaFiscal::Document_Delete(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT fiou_stat, fiou_nfe_protocolo FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(sFiou_Pkey)});
  if (rs.EOF_() || core::trimmed(rs, 0) != "6")
    return refuse("Somente notas canceladas podem ser excluídas.");
  if (!core::trimmed(rs, 1).empty())
    return refuse(
        "Notas eletrônicas que foram autorizadas não podem mais ser excluídas, mesmo estando "
        "canceladas. Você deve manter armazenadas todas as NF-e transmitidas e autorizadas, "
        "inclusive as que posteriormente foram canceladas.");

  Marn_Generic::TransactionScope tx(kSource);
  const std::string note = " - NF EXCLUÍDA POR: \"" + Session().UserName + "\" EM " +
                           vb::Format(db::Value(Marn_Generic::GetServerDate()), "General Date");
  for (const char* statement : kDeletions) {
    if (statement != nullptr) {
      conn.execute(statement, {db::Value(sFiou_Pkey)});
      continue;
    }
    conn.execute(
        "UPDATE Kardex SET kard_fiou_fkey = NULL, kard_memo = COALESCE(kard_memo, '') || $2"
        " WHERE kard_fiou_fkey = $1",
        {db::Value(sFiou_Pkey), db::Value(note)});
  }
  tx.commit();
  return true;
}

}  // namespace fiscal
