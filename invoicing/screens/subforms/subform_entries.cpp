/*
 * Opens the sub-forms on a key and plugs some of them into hooks that other modules call. Most
 * openers take the same path: unload any instance left in the registry, get a new one, give it its
 * key, show it modally and unload it again. A result has to be read between the closing of the
 * dialog and the final unload, because the reference is no longer valid after that.
 * install_subform_entries assigns the hooks and must run before the screens that use them.
 */
#include "invoicing/screens/subforms/subform_entries.h"

#include <memory>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/screens/titles/title_openers.h"
#include "invoicing/screens/lookups/frmCheque_NotaFiscal.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_DI.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Export.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Grupo.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item_Referencia.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Vencto_New.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Volumes.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/ui/form_registry.h"
#include "sales/counter_sale/cash_desk_hooks.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento_Cartao.h"
#include "sales/sell_orders/sell_order_records.h"

namespace invoicing::subforms {

void show_document_volumes(const std::string& fiou_pkey) {
  // Unloading first guarantees that get() builds a new form; otherwise an instance left open or
  // hidden would come back with the previous document's state.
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
  // The buttons are set after VoqLoad, so the caller's edit mode has the last word over whatever
  // loading did to them.
  dialog.cmdSalvar.SetEnabled(editable);
  dialog.cmdImportacao.SetEnabled(editable);
  dialog.ShowModal();
  // Success() is copied to a local because the next line discards the form it belongs to.
  const bool saved = dialog.Success();
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  return saved;
}

bool show_new_document_item(const std::string& fiou_pkey) {
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  frm_ConsultaNotaFiscal_Item& dialog = Forms().get<frm_ConsultaNotaFiscal_Item>();
  // VoqNew takes the document's key, not an item's, and no edit mode is applied here: the buttons
  // stay as the dialog sets them.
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
  // The explicit Load() runs the form's own set-up before VoqLoad puts data in it, instead of
  // leaving it to ShowModal.
  dialog.Load();
  dialog.VoqLoad(fiot_pkey);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_Item_Referencia>();
}

void show_billing_group(const std::string& group_key) {
  if (group_key.empty()) return;
  // This form is held by a local pointer and not by the registry, so a second group can be opened
  // while one is showing without unloading it. Closing the window may already have unloaded it,
  // hence the loaded() test; the pointer frees the form on return.
  auto dialog = std::make_unique<frm_ConsultaNotaFiscal_Grupo>();
  dialog->Load();
  dialog->VoqLoad(group_key);
  dialog->ShowModal();
  if (dialog->loaded()) dialog->Unload();
}

void show_duplicates_redefinition(const std::string& fiou_pkey, const std::string& bank_account) {
  Forms().unload<frm_ConsultaNotaFiscal_Redefinir_Duplicatas>();
  auto& dialog = Forms().get<frm_ConsultaNotaFiscal_Redefinir_Duplicatas>();
  // The three values must be set before ShowModal, which returns only when the dialog has closed.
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
  sales::cash_desk::cash_desk_screens().duplicates_redefinition = show_duplicates_redefinition;
  // The redefinition of an invoice's receivables.
  card_details_dialog().show =
      [](const std::string& acpa, vb::Currency total,
         const std::optional<CardSplit>& current) -> std::optional<CardSplit> {
    // Without a current split this pointer stays null, so the payment dialog is given no earlier
    // choice. With one, its type, operator, authorisation and instalments are copied in.
    // Percentages and values become doubles here and are turned back into Currency on the way out.
    std::shared_ptr<::Cls_CashDesk_Payment> before;
    if (current) {
      before = std::make_shared<::Cls_CashDesk_Payment>();
      before->Acpa_Pkey = current->payment_type;
      before->Crca_Pkey = current->card_operator;
      before->Crdmg_ID = current->crdmg_id;
      before->Cartao_Numero_Autorizacao_ = current->authorisation;
      before->Cartao_Parcela_Final = current->final_instalment;
      for (const auto& i : current->instalments)
        before->Adicionar_Desdobramento(i.due, i.percent.to_double(), i.value.to_double());
    }
    const auto p = sales::counter_sale::card_payment(acpa, total, before, false);
    // An empty result means that no payment came back; it is passed on as such, so the caller can
    // tell it from a split.
    if (!p) return std::nullopt;
    CardSplit split;
    split.payment_type = p->Acpa_Pkey;
    split.card_operator = p->Crca_Pkey;
    split.crdmg_id = p->Crdmg_ID;
    split.authorisation = p->Cartao_Numero_Autorizacao_;
    split.final_instalment = p->Cartao_Parcela_Final;
    split.value = vb::Currency::from_double(p->Valor);
    for (const auto& d : p->Desdobramento)
      split.instalments.push_back({d.Vencimento, vb::Currency::from_double(d.Percentual),
                                   vb::Currency::from_double(d.Valor)});
    return split;
  };
  // The cheque form's choice of the titles a cheque pays, in a fresh dialog.
  finance::cheques::cheque_titles_dialog() =
      []() -> std::optional<std::vector<finance::cheques::ChequeTitleKey>> {
    frmCheque_NotaFiscal& dialog = Forms().renew<frmCheque_NotaFiscal>();
    dialog.ShowModal();
    // Empty optional and empty list differ: the first means the dialog was not confirmed, the
    // second that it was confirmed with no title chosen. The keys are copied out before the dialog
    // is unloaded.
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
  // An empty key opens nothing, as in the references and billing group openers.
  if (tore_pkey.empty()) return;
  Forms().unload<frm_ConsultaNotaFiscal_Vencto_New>();
  auto& dialog = Forms().get<frm_ConsultaNotaFiscal_Vencto_New>();
  dialog.Load();
  dialog.Tore_Pkey(tore_pkey);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_Vencto_New>();
}

}  // namespace invoicing::subforms
