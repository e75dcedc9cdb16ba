// The tax-collection payables linked to the viewer's document: one linked through the picker of
// free collection documents, the selected one opened on its collection-document page, or
// unlinked after a confirmation. The payable itself is never created or deleted here.
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "forms/screens/search/frmSearch_GNRE.h"
#include "forms/search/tax_document_store.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer {

std::string frm_ConsultaNotaFiscal::selected_payable() {
  if (rptC112.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* r = rptC112.SelectedRows().Row(0).Record();
  if (r == nullptr || r->ItemCount() < 6) return {};
  return vb::Trim(r->Item(5).Value().text_or_empty());
}

void frm_ConsultaNotaFiscal::cmdC112_Adicionar_Click() {
  Forms().unload<frmSearch_GNRE>();
  frmSearch_GNRE& picker = Forms().renew<frmSearch_GNRE>();
  picker.Load();
  picker.VoqLoad();
  picker.ShowModal();
  if (picker.Sucess) frmSearch_GNRE::link_to_outgoing_document(picker.Topa_Pkey, key_);
  Forms().unload<frmSearch_GNRE>();
  Carrega_Doc_Arrecadacao();
}

void frm_ConsultaNotaFiscal::cmdC112_Detalhar_Click() {
  const std::string payable = selected_payable();
  if (payable.empty()) return;
  Forms().unload<frmAccount_ToPay>();
  frmAccount_ToPay& form = Forms().renew<frmAccount_ToPay>();
  form.Load();
  form.SetUpdatable(true);
  form.VoqLoad_Doc_Arrecadacao(payable);
  form.cmdDetalhesNF.SetEnabled(false);
  form.ShowModal();
  Forms().unload<frmAccount_ToPay>();
  Carrega_Doc_Arrecadacao();
}

void frm_ConsultaNotaFiscal::cmdC112_Remover_Click() {
  const std::string payable = selected_payable();
  if (payable.empty()) return;
  if (ui::MsgBox("Confirma desatrelamento?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  forms::search::unlink_tax_document(payable, key_);
  Carrega_Doc_Arrecadacao();
}

}  // namespace invoicing::viewer
