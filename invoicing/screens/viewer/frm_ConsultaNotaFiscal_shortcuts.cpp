// The viewer's detail shortcuts: the product, references and fiscal-book entry of the selected
// item, the recipient's card, the billing group and the volumes of the document. They work in
// read-only mode too; the product asks for the user's right on the product register, held by
// the user or by one of the user's groups.
#include <memory>

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "invoicing/screens/subforms/subform_entries.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::viewer {
namespace {

// The menu row of the product register.
constexpr const char* kProductMenu = "72F66AA4-472D-4B8D-8AB0-1C146E442F4C";
constexpr int kProductKey = 47;
constexpr const char* kNotAvailable = "Este recurso ainda não está disponível nesta versão.";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

// Gives the trimmed text of one column of the first selected item. No selection, a row without a
// record, or a record with too few columns all give "", so callers need a single empty test.
// Columns count from 0: index 47 needs a record of at least 48 columns.
std::string frm_ConsultaNotaFiscal::selected_item_column(int index) {
  if (rptItens.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* r = rptItens.SelectedRows().Row(0).Record();
  if (r == nullptr || r->ItemCount() <= index) return {};
  return vb::Trim(r->Item(index).Value().text_or_empty());
}

void frm_ConsultaNotaFiscal::cmdDetalheProduto_Click() {
  if (!Cls_Security::holds_menu_item(kProductMenu, Session().UserKey))
    return warn(
        "Você não possui acesso ao cadastro de produtos. Para habilitar essa opção, primeiro "
        "conceda direitos para acesso ao cadastro.");
  const std::string product = selected_item_column(kProductKey);
  if (product.empty()) return;
  // Unloading before get() drops any instance still registered, so the product opens in a form
  // that carries nothing over from an earlier use.
  Forms().unload<products::frmProduct_New>();
  products::frmProduct_New& form = Forms().get<products::frmProduct_New>();
  {
    // The inner block ends the busy pointer once the product is loaded; without it the pointer
    // would stay busy for as long as the modal form is open.
    ui::BusyPointer busy;
    form.Load();
    form.VoqLoad(product);
  }
  form.ShowModal();
  Forms().unload<products::frmProduct_New>();
}

void frm_ConsultaNotaFiscal::cmdItem_Referenciado_Click() {
  const std::string item = selected_item_key();
  if (item.empty()) return;
  subforms::show_item_references(item);
}

void frm_ConsultaNotaFiscal::cmdLivro_Click() {
  const std::string item = selected_item_key();
  if (item.empty()) return;
  // The fiscal-book dialog is a replaceable hook. While nothing is assigned to it the user gets
  // the notice, since calling an empty function object would throw.
  if (!viewer_dialogs().fiscal_book_item) return warn(kNotAvailable);
  viewer_dialogs().fiscal_book_item(item);
}

void frm_ConsultaNotaFiscal::cmdCust_Detail_Click() {
  // Both registers are opened by company code followed by the party's code, so the same key serves
  // the customer and the supplier branch. With neither option chosen, nothing opens.
  const std::string key = Session().CompanyCode + perCliente.Code();
  if (optCliente.Value()) {
    auto form = std::make_unique<registers::frmCustomer>();
    form->Load();
    form->VoqLoad(key);
    form->ShowModal();
    form->Unload();
  } else if (optFornecedor.Value()) {
    auto form = std::make_unique<registers::frmDistributor>();
    form->Load();
    form->VoqLoad(key);
    form->ShowModal();
    form->Unload();
  }
}

void frm_ConsultaNotaFiscal::cmdDetalhar_Agrupamento_Click() {
  const std::string group = item_store::billing_group(key_);
  // A document without a billing group hides the button on the first click instead of opening an
  // empty list.
  if (group.empty()) return cmdDetalhar_Agrupamento.SetVisible(false);
  subforms::show_billing_group(group);
}

void frm_ConsultaNotaFiscal::cmdVolumes_Click() {
  if (key_.empty()) return;
  invoicing::subforms::show_document_volumes(key_);
}

}  // namespace invoicing::viewer
