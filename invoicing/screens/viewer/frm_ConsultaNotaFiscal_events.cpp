// The NF-e events of the viewer: a cancellation or a correction letter for an authorised NF-e or
// NFC-e (after the attempts never registered are cleared), the NFC-e cancellation coupon's
// reprint, and the withdrawal of a user's cancellation request. Sending an event needs the
// user's right.
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/screens/nfe_events/frmCCe.h"
#include "fiscal/screens/nfe_events/frmNFE_Cancelamento.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/header_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"

namespace invoicing::viewer {
namespace {

// Two commands, cancellation and correction letter, pass through one gate, event_start, which
// returns the document's event state or nothing when the command must stop. They then judge that
// state by its two protocols: a cancellation protocol rules the event out, and so does the lack of
// an authorisation protocol. What is left goes to a modal dialog that is handed the document key,
// and the viewer reloads what the event may have changed. Withdrawing a cancellation request takes
// a separate, shorter path that only touches stored data.
constexpr const char* kEventsRight = "EVENTOS DE NF-E NA CONSULTA DE NOTA FISCAL";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

bool yes(const std::string& question) {
  return ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

}  // namespace

// An empty result means stop, and callers just return: the refusals for the right and the model
// have already been shown here, while a document not found ends silently.
std::optional<store::EventState> frm_ConsultaNotaFiscal::event_start() {
  if (!Cls_Security().HasFunctionAcess(kEventsRight, "frm_ConsultaNotaFiscal")) {
    ui::MsgBox(security::kAccessDeniedText, ui::vbOKOnly | ui::vbExclamation,
               security::kAccessDeniedTitle);
    return std::nullopt;
  }
  // Must run before event_state, so that the state read next no longer counts those attempts.
  store::delete_unregistered_events(key_);
  store::EventState s = store::event_state(key_);
  if (!s.found) return std::nullopt;
  const std::string model = vb::Trim(s.model);
  if (model != "55" && model != "65") {
    warn("Essa função só se aplica a notas cujo modelo é igual a 55-NOTA FISCAL ELETRÔNICA.");
    return std::nullopt;
  }
  return s;
}

void frm_ConsultaNotaFiscal::cmdCancelamento_Click() {
  const std::optional<store::EventState> s = event_start();
  if (!s) return;
  // Tested before the authorisation protocol, so a cancelled document always ends here. Model 65
  // is offered the coupon, other documents only get the warning.
  if (!s->cancel_protocol.empty()) {
    if (s->model == "65") {
      if (!yes("Essa NFC-e já se encontra cancelada (PROTOCOLO CANCELAMENTO: " +
               s->cancel_protocol + ").\r\n\r\nDeseja imprimir o cupom de cancelamento?"))
        return;
      Cls_Interop interop;
      std::string id, error;
      if (!interop.Send_Message(Cls_Interop::kModuloConector,
                                interop_subjects::IMPRIMIR_CANCELAMENTO_NFCE, id, "", key_, error,
                                ""))
        warn("Não foi possível imprimir o CANCELANENTO DA NFC-e\r\n\r\n" + error);
    } else {
      warn("Essa nota fiscal eletrônica já se encontra cancelada (PROTOCOLO CANCELAMENTO: " +
           s->cancel_protocol + ").");
    }
    return;
  }
  if (s->protocol.empty()) {
    warn(
        "Essa Nota Fiscal Eletrônica não se encontra autorizada (ausência de protoclo de "
        "autorização), portanto não pode sofrer cancelamento por evento.");
    return;
  }
  // An instance left from an earlier use is dropped first. The key has to be set before ShowModal,
  // which returns only when the dialog is closed.
  Forms().unload<fiscal::frmNFE_Cancelamento>();
  fiscal::frmNFE_Cancelamento& dialog = Forms().renew<fiscal::frmNFE_Cancelamento>();
  dialog.Load();
  dialog.Fiou_Pkey(key_);
  dialog.ShowModal();
  Forms().unload<fiscal::frmNFE_Cancelamento>();
  // The whole document is read again whatever the user did, because the dialog's outcome is not
  // asked for.
  CarregaNotaFiscal(key_);
}

void frm_ConsultaNotaFiscal::cmdCCe_Click() {
  const std::optional<store::EventState> s = event_start();
  if (!s) return;
  if (!s->cancel_protocol.empty()) {
    warn("Essa nota fiscal eletrônica já se encontra cancelada (PROTOCOLO CANCELAMENTO: " +
         s->cancel_protocol + "), não podendo receber novos eventos.");
    return;
  }
  if (s->protocol.empty()) {
    warn(
        "Essa Nota Fiscal Eletrônica não se encontra autorizada (ausência de protoclo de "
        "autorização), portanto não pode receber evento de CC-e.");
    return;
  }
  Forms().unload<fiscal::frmCCe>();
  fiscal::frmCCe& dialog = Forms().renew<fiscal::frmCCe>();
  dialog.Load();
  dialog.Fiou_Pkey(key_);
  dialog.ShowModal();
  Forms().unload<fiscal::frmCCe>();
  // Only the list of events is reloaded here, unlike the full reload after a cancellation.
  Carrega_Eventos(key_);
}

void frm_ConsultaNotaFiscal::cmdNFE_Canc_Solicit_Click() {
  if (!yes("Confirma estorno da solicitação de cancelamento?")) return;
  store::clear_cancellation_request(key_);
  // The document is not reloaded, so the box is blanked by hand to match the cleared request.
  txtNFE_DataHora_Ped_Canc.SetText("");
}

}  // namespace invoicing::viewer
