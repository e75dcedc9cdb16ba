#include "invoicing/subforms/subform_entries.h"

#include <memory>

#include "core/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/titles/title_openers.h"
#include "invoicing/lookups/frmCheque_NotaFiscal.h"
#include "invoicing/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_DI.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Export.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Grupo.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Item_Referencia.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Vencto_New.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Volumes.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/ui/form_registry.h"

namespace invoicing::subforms {

void show_document_volumes(const std::string& fiou_pkey) {
  Forms().unload<frm_ConsultaNotaFiscal_Volumes>();
  frm_ConsultaNotaFiscal_Volumes& dialog = Forms().get<frm_ConsultaNotaFiscal_Volumes>();
  dialog.VoqLoad(fiou_pkey);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_Volumes>();
}

bool show_document_item(const std::string& fiot_pkey, bool editable) {
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  frm_ConsultaNotaFiscal_Item& dialog = Forms().get<frm_ConsultaNotaFiscal_Item>();
  dialog.VoqLoad(fiot_pkey);
  dialog.cmdSalvar.SetEnabled(editable);
  dialog.cmdImportacao.SetEnabled(editable);
  dialog.ShowModal();
  const bool saved = dialog.Success();
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  return saved;
}

bool show_new_document_item(const std::string& fiou_pkey) {
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  frm_ConsultaNotaFiscal_Item& dialog = Forms().get<frm_ConsultaNotaFiscal_Item>();
  dialog.VoqNew(fiou_pkey);
  dialog.ShowModal();
  const bool saved = dialog.Success();
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  return saved;
}

void show_item_declarations(const std::string& fiot_pkey) {
  Forms().unload<frm_ConsultaNotaFiscal_DI>();
  frm_ConsultaNotaFiscal_DI& dialog = Forms().get<frm_ConsultaNotaFiscal_DI>();
  dialog.VoqLoad(fiot_pkey);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_DI>();
}

void show_item_export_details(const std::string& fiot_pkey) {
  Forms().unload<frm_ConsultaNotaFiscal_Export>();
  frm_ConsultaNotaFiscal_Export& dialog = Forms().get<frm_ConsultaNotaFiscal_Export>();
  dialog.VoqLoad(fiot_pkey);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_Export>();
}

void show_item_references(const std::string& fiot_pkey) {
  if (fiot_pkey.empty()) return;
  Forms().unload<frm_ConsultaNotaFiscal_Item_Referencia>();
  auto& dialog = Forms().get<frm_ConsultaNotaFiscal_Item_Referencia>();
  dialog.Load();
  dialog.VoqLoad(fiot_pkey);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_Item_Referencia>();
}

void show_billing_group(const std::string& group_key) {
  if (group_key.empty()) return;
  auto dialog = std::make_unique<frm_ConsultaNotaFiscal_Grupo>();
  dialog->Load();
  dialog->VoqLoad(group_key);
  dialog->ShowModal();
  if (dialog->loaded()) dialog->Unload();
}

void show_duplicates_redefinition(const std::string& fiou_pkey, const std::string& bank_account) {
  Forms().unload<frm_ConsultaNotaFiscal_Redefinir_Duplicatas>();
  auto& dialog = Forms().get<frm_ConsultaNotaFiscal_Redefinir_Duplicatas>();
  dialog.Fiou_Pkey(fiou_pkey);
  dialog.Controlar_Caixa(true);
  dialog.Baixa_Bacc_Pkey(bank_account);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_Redefinir_Duplicatas>();
}

void install_subform_entries() {
  finance::titles::invoice_group_viewer().show = show_billing_group;
  viewer::viewer_dialogs().new_item = show_new_document_item;
  viewer::viewer_dialogs().detail_item = show_document_item;
  manual::install_manual_item_dialog();
  // The cheque form's choice of the titles a cheque pays, in a fresh dialog.
  finance::cheques::cheque_titles_dialog() =
      []() -> std::optional<std::vector<finance::cheques::ChequeTitleKey>> {
    frmCheque_NotaFiscal& dialog = Forms().renew<frmCheque_NotaFiscal>();
    dialog.ShowModal();
    std::optional<std::vector<finance::cheques::ChequeTitleKey>> chosen;
    if (dialog.Sucess()) {
      chosen.emplace();
      for (const ChequeTitle& t : dialog.CurrentKeys()) chosen->push_back({t.Natureza(), t.Pkey()});
    }
    Forms().unload<frmCheque_NotaFiscal>();
    return chosen;
  };
}

void show_due_dates(const std::string& tore_pkey) {
  if (tore_pkey.empty()) return;
  Forms().unload<frm_ConsultaNotaFiscal_Vencto_New>();
  auto& dialog = Forms().get<frm_ConsultaNotaFiscal_Vencto_New>();
  dialog.Load();
  dialog.Tore_Pkey(tore_pkey);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_Vencto_New>();
}

}  // namespace invoicing::subforms
