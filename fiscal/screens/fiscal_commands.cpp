#include "fiscal/screens/fiscal_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "fiscal/formula/fiscal_procedure_runner.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/screens/nfe_admin/mail_attachments.h"
#include "fiscal/screens/nfe_config/frmNFE_Config.h"
#include "fiscal/screens/transparency/frmLei_Transparencia.h"
#include "platform/ui/form_registry.h"
#include "shell/control_panel/control_panel_store.h"
#include "stock/cancellation/cancellation_outgoing.h"

namespace fiscal {

void add_fiscal_commands(shell::CommandRegistry& registry) {
  // The transparency-law table window's one shared instance, modeless.
  registry.add("CALL_Lei_Transp", [] { Forms().get<frmLei_Transparencia>().Show(); });
  // The item tax model hands taxes named by a fiscal formula to its procedure.
  install_fiscal_procedure_runner();
  // The stock engine cancels a CF-e SAT at the SAT before it undoes the document.
  stock::outgoing_cancellation_services().cancel_cfe_sat = &Cls_NotaFiscal::Cancelar_CFE_SAT;
  // The mail of an authorised document finds its XML and PDF in the transmitter's folder.
  install_mail_attachments();
  // The control panel's "Nota Fiscal Eletrônica": the NF-e settings, a fresh window each time.
  shell::set_control_panel_action("NFE", [] {
    frmNFE_Config form;
    form.ShowModal();
    if (form.loaded()) form.Unload();
  });
}

}  // namespace fiscal
