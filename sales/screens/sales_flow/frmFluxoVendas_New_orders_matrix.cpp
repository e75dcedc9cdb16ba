// The order's service items rebuilt from its service matrix when the connector, asked about
// the order, answers "RECALCULAR": one transaction, nothing shown while it is open.
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace sales {

// Works in two steps: the message is sent with the order key, then the answer is fetched by the
// message_id that the call filled in. A failed call shows its error, and an answer other than
// "RECALCULAR" ends without a word.
void frmFluxoVendas_New::Recalcular_Matriz_Servicos(const std::string& key) {
  Cls_Interop interop;
  std::string message_id, error;
  if (!interop.Send_Message(Cls_Interop::kModuloConector, "RUVO_MATRIZ_SERVICOS_PV", message_id, "",
                            key, error, "", true)) {
    vb::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return;
  }
  if (interop.Get_Simple_Response(message_id) != "RECALCULAR") return;
  // Carries the error text out of the block, so that either message box opens after the busy
  // notice and the transaction have gone.
  std::string failure;
  {
    Marn_Generic::BusyWork busy("Recalculando documento...");
    try {
      // Being local to the try, the transaction scope is destroyed before the handler runs; an
      // exception in the rebuild skips the commit.
      Marn_Generic::TransactionScope tx(Name() + ".Recalcular_Matriz_Servicos()");
      flow::actions::rebuild_service_matrix(Session().Connection(), key);
      tx.commit();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    vb::MsgBox("Erro ao recalcular o pedido:\r\n\r\n" + failure, vb::vbOKOnly | vb::vbExclamation,
               core::kAppTitle);
    return;
  }
  vb::MsgBox("Matriz de serviços recalculada.", vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
}

}  // namespace sales
