// The small commands that open other windows or fill single fields: the returning customer's
// supplier record, the return matching, the transport municipalities, the linked sales order
// and the electronic document's copy buttons.
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "forms/screens/search/Cls_Search_City.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form/inbound_form_dialogs.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Retorno.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "registers/screens/supplier/frmDistributor.h"

namespace purchasing::inbound {

// The record is put in new mode before the customer's data is loaded into it, so the data lands in
// the new record. It is shown modally and unloaded afterwards only if it is still loaded.
void frm_Fiscal_Document_In::cmdCadastro_Fornecedor_Click() {
  registers::frmDistributor record;
  record.Load();
  record.VoqNew();
  record.Load_Data_From_Customer(issuer_key());
  record.ShowModal();
  if (record.loaded()) record.Unload();
}

void frm_Fiscal_Document_In::cmdDevDetalhes_Click() {
  // The description, not the code, tells whether a supplier is chosen: the lookup fills it when a
  // record is found, while a code alone may be mistyped.
  if (perDevolucaoFornecedor.Description().empty()) {
    message("Nenhum fornecedor selecionado!", ui::vbExclamation);
    return;
  }
  registers::frmDistributor record;
  record.Load();
  record.VoqLoad(Session().CompanyCode + perDevolucaoFornecedor.Code());
  record.ShowModal();
  if (record.loaded()) record.Unload();
}

// Search mode opens the search window and takes the chosen record; other modes look up the code
// already in the field. Both end in the same test on the description. A cancelled search changes
// neither field nor key, so the result then follows the description already there.
void frm_Fiscal_Document_In::perDevolucaoFornecedor_Search(std::string& key, bool& found,
                                                           int mode) {
  ui::CodeDescription& field = perDevolucaoFornecedor;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Distributor";
    search.SearchField = "dist_desc";
    search.ReturnField = "dist_pkey";
    if (search.ShowSearch("", false) && !search.GenericPkey().empty()) {
      const form_store::SupplierRecord chosen = form_store::supplier_record(search.GenericPkey());
      field.SetCode(chosen.code);
      field.SetDescription(chosen.name);
      key = search.GenericPkey();
    }
  } else {
    // Supplier keys are the company code followed by the field's code, the same form
    // cmdDevDetalhes_Click uses to open the record.
    key = Session().CompanyCode + field.Code();
    field.SetDescription(form_store::supplier_record(key).name);
  }
  found = !field.Description().empty();
  if (!found) return;
  cmdDevDetalhes.SetEnabled(true);
  // The supplier record must be the returning customer's own: same CNPJ or CPF.
  const std::string supplier_document =
      form_store::supplier_record(Session().CompanyCode + field.Code()).document_digits;
  if (form_store::customer_document_digits(issuer_key()) != supplier_document) {
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "Referência Incorreta",
        "O cadastro de fornecedor selecionado NÃO CORRESPONDE ao cliente ao qual está se fazendo "
        "a nota de devolução de venda. O CNPJ ou CPF de ambos estão diferentes.",
        "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
        Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    field.SetCode("");
  }
}

void frm_Fiscal_Document_In::perFluxoDevolucao_Search(std::string& key, bool& found, int mode) {
  ui::CodeDescription& field = perFluxoDevolucao;
  if (mode == ui::kLookupSearch) {
    Cls_Search_CashFlow search;
    if (search.ShowSearch(1) && !search.Cafl_Pkey().empty()) {
      const auto account = form_store::debit_cash_flow(search.Cafl_Pkey());
      field.SetCode(account.first);
      field.SetDescription(account.second);
      key = search.Cafl_Pkey();
    }
  } else {
    // The typed code is brought to the field's width before the key is built, because the lookup
    // uses the key in that form. Unlike a supplier key, this one also carries the site code after
    // the company code.
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), field.CodeWidth()));
    key = Session().CompanyCode + Session().SiteCode + field.Code();
    field.SetDescription(form_store::debit_cash_flow(key).second);
  }
  found = !field.Description().empty();
}

// Here the key is the bare code, with no company prefix. A cancelled search reports not found and
// leaves the field as it was; a mode other than search or code changes nothing.
void frm_Fiscal_Document_In::perLista_Servico_Search(std::string& key, bool& found, int mode) {
  ui::CodeDescription& field = perLista_Servico;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Lista_Servicos";
    search.SearchField = "lisv_descricao";
    search.ReturnField = "lisv_pkey";
    found = search.ShowSearch("Lista de Serviços", false) && !search.GenericPkey().empty();
    if (!found) return;
    field.SetCode(search.GenericPkey());
    field.SetDescription(form_store::service_list_description(search.GenericPkey()));
    key = search.GenericPkey();
  } else if (mode == ui::kLookupCode) {
    field.SetDescription(form_store::service_list_description(field.Code()));
    key = field.Code();
    found = !field.Description().empty();
  }
}

// Shares its dialog with cmdDevolucao_Venda_Click; the two commands differ only in the kind of
// return they pass.
void frm_Fiscal_Document_In::cmdRetorno_Click() {
  open_return_links(dialogs::ReturnKind::Remittance, CurrentKey());
}

void frm_Fiscal_Document_In::cmdDevolucao_Venda_Click() {
  open_return_links(dialogs::ReturnKind::Sale, CurrentKey());
}

void frm_Fiscal_Document_In::cmdSearch_City_Click(int index) {
  // Index 0 fills panCOD_MUN_ORIG and index 1 panCOD_MUN_DEST; other values are ignored before the
  // search opens.
  if (index != 0 && index != 1) return;
  Cls_Search_City search;
  search.WHERE_UF = Session().BranchState;
  search.ShowSearch();
  if (search.CityPkey().empty()) return;
  ui::Panel& panel = index == 0 ? panCOD_MUN_ORIG : panCOD_MUN_DEST;
  // The tag holds the municipality's key and is what document() reads; the caption is for display.
  // Both must change together, or the saved key would differ from the name shown.
  panel.SetTag(search.CityPkey());
  panel.SetCaption(search.CityUF_Sigla() + " - " + search.CityName());
}

void frm_Fiscal_Document_In::cmdAtrelar_Pedido_Click() {
  frmGeneric_Textbox dialog;
  dialog.SetCaption("Atrelar Pedido de Venda");
  dialog.panMessage.SetCaption(
      "Informe o número do pedido de venda atrelado a este documento fiscal.");
  dialog.ShowModal();
  // The answer and the typed text are copied out before Unload, because the dialog's controls
  // should not be read once it is unloaded.
  const bool confirmed = dialog.Sucess();
  const std::string typed = vb::Trim(dialog.txtInformacao.Text());
  if (dialog.loaded()) dialog.Unload();
  if (!confirmed) return;
  // The panels change only after the order is found, so a cancelled dialog or an unknown number
  // keeps the previous link.
  const auto order = form_store::sales_order_by_number(typed);
  if (!order) {
    message("Pedido de venda não encontrado.", ui::vbExclamation);
    return;
  }
  panPedido_Venda_Numero.SetCaption(order->numero);
  // document() takes the order's number from this panel's caption and its key from the tag, so the
  // two are set from the same record. The customer panel is not read back.
  panPedido_Venda_Numero.SetTag(order->key);
  panPedido_Venda_Cliente.SetCaption(order->cliente);
}

void frm_Fiscal_Document_In::cmdCopiar_Click(const ui::TextBox& field) {
  // The Windows clipboard is shared and another program may be holding it open, so either call can
  // fail. The failure becomes a message instead of leaving the event handler as an exception. If
  // SetText fails after Clear, the earlier clipboard content is already gone.
  try {
    ui::Clipboard::Clear();
    ui::Clipboard::SetText(field.Text());
  } catch (...) {
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "Erro ao Copiar",
        "Ocorreu algum erro na área de transferência do Windows e não foi possível copiar a "
        "informação.",
        "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
        Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
  }
}

}  // namespace purchasing::inbound
