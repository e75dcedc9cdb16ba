// The item dialog's save: the check, the products a Quenda remittance processes, the question
// before a listed product is replaced, the whole row handed back to the window, the register's
// NCM (only with the right to edit products) and the warnings on changed tax situations; the
// keyboard of the dialog, a changed row read into the fields and the direct-sale product.
#include "core/screens/dialogs/frmGeneric_Persistencia_Combo_Produto.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "invoicing/manual_dialogs/item/item_dialog_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_entry.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_fields.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

using namespace manual;
using namespace manual::item_dialog;

namespace {

constexpr const char* kRemittanceMovement = "010068";
constexpr const char* kQuantityFormat = "###,###,##0.0000";

// A cell pairs a value with the text shown for it. Carregar_Linha reads back the value and not the
// text, so the value must hold everything needed to change the row later.
ItemCell text_cell(const std::string& text) { return {vb::Variant(text), text}; }
ItemCell money_cell(vb::Currency v) { return {vb::Variant(v), currency(v)}; }
// The stored rate is the cut number, while the text is formatted from the field's own value.
ItemCell rate_cell(const ui::NumericEdit& field) {
  return {vb::Variant(cut2(field).to_double()), rate_text(field.Value())};
}
ItemCell money_cell(const ui::NumericEdit& field) { return money_cell(cut2(field)); }

// Takes the leading code from a cell that may hold more than the code: with n = 2, "41 - text"
// gives "41". An empty cell gives an empty string.
std::string first(const vb::Variant& value, int n) {
  return vb::Left(vb::Trim(value.text_or_empty()), n);
}

}  // namespace

// The checks come first because each can end the save while the dialog is still open. The row is
// built before the product field is cleared, since both Montar_Linha and Atualizar_NCM read its
// key. Hiding rather than unloading keeps saved_row_ alive for show_item_dialog, which collects it
// once the modal call returns.
void frmManual_Document_Add::cmdSalvar_Click() {
  if (!Validar_Item()) return;
  if (!Remessa_Beneficiada()) return;
  if (!Substituir_Listado()) return;
  saved_row_ = Montar_Linha();
  Atualizar_NCM();
  // The Tag holds the register's value for comparison with what was typed. The difference is only
  // announced: the row is already built with the typed code and the save goes on.
  if (vb::Trim(txtSit_Trib_A.Text()) != txtSit_Trib_A.Tag())
    exclaim(
        "ATENÇÃO! A Situação Tributária (Tabela A) está diferente do definido no cadastro do "
        "produto.");
  if (vb::Trim(txtSit_Trib.Text()) != txtSit_Trib.Tag())
    exclaim(
        "ATENÇÃO! A Situação Tributária (Tabela B) está diferente do definido no cadastro do "
        "produto.");
  // The product is cleared and focused for the next opening, as the same loaded form may be shown
  // again.
  perItem.ClearField();
  Voq_Proc::SafeSetFocus(&perItem);
  Hide();
}

// In the Quenda installation a new remittance item names the products it processes.
bool frmManual_Document_Add::Remessa_Beneficiada() {
  // A changed row, another database or another movement type needs no picker, and the save simply
  // goes on.
  if (alteracao_ || Session().DatabaseUpper() != sales::flow::kQuendaDatabase ||
      opener_->moviment_type_key() != kRemittanceMovement)
    return true;
  // A cancelled picker returns below without being unloaded, so an instance left from an earlier
  // attempt is dropped here before a new one is asked for.
  Forms().unload<frmGeneric_Persistencia_Combo_Produto>();
  auto& picker = Forms().get<frmGeneric_Persistencia_Combo_Produto>();
  picker.SetCaption("Selecionar Produto");
  picker.panMessage.SetCaption("Informe os produtos ao qual se referem esta remessa.");
  picker.Permitir_Vazio(false);
  picker.ShowModal();
  // Cancelling the picker stops the whole save before the list or the description has changed.
  if (!picker.Sucess()) return false;
  std::string text = "PRODUTOS BENEFICIADOS: ";
  for (const std::string& label : product_labels(picker.Produtos())) text += label + " | ";
  // The products go in front of the existing technical description. Labels A and B give "PRODUTOS
  // BENEFICIADOS: A | B |", the trim removing only the last blank, and the old text follows at
  // once. Validation has already passed, so a rejected item does not collect this prefix.
  txtDesc_Tecn.SetText(vb::Trim(text) + txtDesc_Tecn.Text());
  Forms().unload<frmGeneric_Persistencia_Combo_Produto>();
  return true;
}

// A product listed already is replaced when the user agrees; otherwise its row stays and the
// item is added as a second line of the product. The row being changed is replaced by the
// window itself.
bool frmManual_Document_Add::Substituir_Listado() {
  // Every path returns true: refusing the replacement does not cancel the save, it only leaves the
  // old row in place.
  const std::string product = perItem.Key();
  // altered_product_ is the key Carregar_Linha found in the row. A changed row that now names
  // another product goes through the same question as a new item.
  if (alteracao_ && product == altered_product_) return true;
  const int listed = opener_->IsInList(product);
  if (listed < 0) return true;
  if (!ask("Este item já existe relacionado na nota fiscal. Deseja substituir?")) return true;
  ui::ReportRecord* old = opener_->rptItens.Rows().Row(listed).Record();
  // IsInList gives a position among the displayed rows, while removal works on the records, so the
  // record's own index is used. Populate then rebuilds the rows from the remaining records.
  opener_->rptItens.Records().RemoveAt(old->Index());
  opener_->rptItens.Populate();
  return true;
}

// Builds the row from the fields as they stand, so it must run before anything is cleared. A
// column written here from an input field needs its counterpart in Carregar_Linha, or the value is
// lost when the row is changed.
ItemRow frmManual_Document_Add::Montar_Linha() {
  ItemRow row;
  // Every cell starts as empty text, so a column that gets no value below still holds a defined
  // cell.
  for (ItemCell& c : row.cells) c = text_cell("");
  auto& cells = row.cells;
  // Unit and structure come from the product register, not from the dialog; when the product is
  // not found both cells stay empty.
  const std::optional<ProductFill> product = product_fill(perItem.Key(), std::string());
  const vb::Currency qty = cut2(txtQty);
  const vb::Currency price = cut2(txtProd_SellPrice);
  cells[kCodigo] = text_cell(vb::Trim(perItem.Code()));
  cells[kProduto] = text_cell(vb::Trim(txtDesc_NF.Text()));
  cells[kUN] = text_cell(product ? product->unit : std::string());
  cells[kQtde] = {vb::Variant(qty.to_double()), vb::Format(txtQty.Value(), kQuantityFormat)};
  // The caption has at least four decimals and up to ten when the price has them: 2.5 is shown
  // with four, 2.123456 with six.
  cells[kUnitario] = {vb::Variant(price.to_double()),
                      vb::Format(txtProd_SellPrice.Value(), "###,###,##0.0000######")};
  cells[kDesc] = {vb::Variant(cut2(txtDiscount).to_double()),
                  vb::Variant(txtDiscount.Value()).to_text() + " %"};
  cells[kTotal] = money_cell(cut2(panTotal.Caption()));
  cells[kCFOP] = text_cell(txtCFOP.Text());
  cells[kICMS] = rate_cell(txtICMS);
  cells[kBC] = rate_cell(txtBaseICMS_Perc);
  cells[kValorBCICMS] = money_cell(txtICMS_Valor_Base);
  cells[kValorICMS] = money_cell(txtICMS_Valor);
  cells[kIPI] = rate_cell(txtIPI);
  cells[kValorBCIPI] = money_cell(txtIPI_Valor_Base);
  cells[kValorIPI] = money_cell(txtIPI_Valor);
  cells[kISS] = rate_cell(txtISS);
  cells[kSTA] = text_cell(vb::Trim(txtSit_Trib_A.Text()));
  cells[kSTB] = text_cell(vb::Trim(txtSit_Trib.Text()));
  cells[kCSOSN] = text_cell(vb::Trim(txtCSOSN.Text()));
  cells[kNCM] = text_cell(mskClass_Fiscal.Text());
  cells[kCSTIPI] = text_cell(txtCST_IPI.Text());
  cells[kCENQIPI] = text_cell(txtCENQU_IPI.Text());
  cells[kCSTPIS] = text_cell(txtCST_PIS.Text());
  cells[kCSTCOFINS] = text_cell(txtCST_Cofins.Text());
  cells[kPIS] = rate_cell(txtPIS);
  cells[kValorBCPIS] = money_cell(txtPIS_Valor_Base);
  cells[kValorPIS] = money_cell(txtPIS_Valor);
  cells[kCOFINS] = rate_cell(txtCOFINS);
  cells[kValorBCCOFINS] = money_cell(txtCOFINS_Valor_Base);
  cells[kValorCOFINS] = money_cell(txtCOFINS_Valor);
  cells[kMVA] = rate_cell(txtST_MVA);
  cells[kBaseST] = money_cell(txtST_Base);
  cells[kValorST] = money_cell(txtST_Valor);
  cells[kSomaNota] = {vb::Variant(1), "SIM"};
  cells[kIIBC] = money_cell(txtII_Base_Calculo);
  cells[kIIDA] = money_cell(txtII_Desp_Aduaneiras);
  cells[kIIIOF] = money_cell(txtII_IOF);
  cells[kIIValor] = money_cell(txtII_Valor);
  const std::shared_ptr<Cls_DI>& di = opener_->mvarDI_Atual;
  // The row shares the window's declaration set instead of copying it. An empty set is not
  // attached, so the column below says "NÃO" exactly when the row carries no declarations.
  if (di && di->Count() > 0) row.objects.di = di;
  cells[kDI] = text_cell(row.objects.di ? "SIM" : "NÃO");
  cells[kIIAduaneiro] = money_cell(txtII_Valor_Aduaneiro);
  // These columns take no input from the dialog and are given zeros, so that they hold numbers
  // rather than the empty text set at the start.
  for (int c : {kISSQNFonte, kPISFonte, kCOFINSFonte, kCSLLFonte})
    cells[c] = money_cell(vb::Currency());
  for (int c : {kPISFontePerc, kCOFINSFontePerc, kCSLLFontePerc})
    cells[c] = {vb::Variant(0.0), "0%"};
  cells[kDescTecnica] = text_cell(vb::Trim(txtDesc_Tecn.Text()));
  // The stock choice is stored as 1 or 2, the numbers Carregar_Linha turns back into the combo's
  // text. Any other text in the combo leaves the cell empty.
  if (cboMovimenta_Estoque.Text() == "SIM")
    cells[kMovEstoque] = {vb::Variant(1), "SIM"};
  else if (cboMovimenta_Estoque.Text() == "NÃO")
    cells[kMovEstoque] = {vb::Variant(2), "NÃO"};
  cells[kDocAtendido] = text_cell(vb::Trim(txtPedidoCliente.Text()));
  cells[kItemPed] =
      text_cell(Marn_Generic::OnlyDigits(db::Value(vb::Trim(txtNumeroItem_PC.Text()))));
  // The unit list price: every writer of the list keeps one meaning in this column.
  const vb::Currency list = cut2(panProd_Price.Caption());
  cells[kListPrice] = {vb::Variant(list.to_double()), list.to_string()};
  // This key, not the visible code, is what Carregar_Linha uses to find the product again.
  cells[kProdPkey] = text_cell(perItem.Key());
  cells[kPrmoKey] = text_cell(product ? product->structure : std::string());
  cells[kStockFactor] = {vb::Variant(1), "1"};
  cells[kPendingReturn] = {vb::Variant(0), "0"};
  cells[kReferences] = text_cell(".");
  // The key is kept in the field's Tag; Carregar_Linha hands it back through RQD.
  cells[kRqdKey] = text_cell(txtRQD.Tag());
  cells[kICMSDeson] = money_cell(txtICMS_Desonerado);
  for (int c : {kIBSCBSvBC, kIBSCBSvUF, kIBSCBSvMun, kIBSCBSvCBS})
    cells[c] = money_cell(vb::Currency());
  for (int c : {kIBSCBSpUF, kIBSCBSpMun, kIBSCBSpCBS}) cells[c] = {vb::Variant(0.0), rate_text(0)};
  return row;
}

// The register's NCM follows the typed one only for a user who may edit products.
void frmManual_Document_Add::Atualizar_NCM() {
  // Only the register is at stake here. The row was built with the typed NCM beforehand and keeps
  // it whether the user lacks the right, declines or agrees.
  if (mskClass_Fiscal.Text() == mskClass_Fiscal.Tag()) return;
  if (!Cls_Security().rights_on_form(products::kProductForm, Session().UserKey).Edicao) {
    exclaim(
        "O NCM informado difere do cadastro do produto, que não foi atualizado: você não possui "
        "permissão para alterar o cadastro de produtos.");
    return;
  }
  if (!ask("ATENÇÃO! O NCM (Nomenclatura Comum do Mercosul - Classificação Fiscal) está "
           "diferente do definido no cadastro do produto. Deseja atualizar o cadastro?"))
    return;
  viewer::item_store::write_product_ncm(perItem.Key(), mskClass_Fiscal.Text());
}

void frmManual_Document_Add::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  // F6 creates a direct-sale product only while the product field has the focus; elsewhere the key
  // is left alone.
  if (KeyCode == ui::vbKeyF6 && ActiveControl() == &perItem) Criar_Venda_Direta();
}

// Enter moves forward and Escape moves back field by field, until Escape on the product field
// cancels the dialog.
void frmManual_Document_Add::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    Marn_Generic::MoveFocus(*this, ActiveControl(), Marn_Generic::kFocusNext, true);
  } else if (KeyAscii == ui::vbKeyEscape) {
    if (ActiveControl() == &perItem)
      cmdCancelar_Click();
    else
      Marn_Generic::MoveFocus(*this, ActiveControl(), Marn_Generic::kFocusPrevious, true);
  } else {
    // Ordinary characters must leave before the reset below, or nothing could be typed.
    return;
  }
  // Zero swallows the keystroke, so the control does not handle Enter or Escape a second time.
  KeyAscii = 0;
}

void frmManual_Document_Add::Criar_Venda_Direta() {
  ItemDialogServices& services = item_dialog_services();
  if (!services.direct_sale) return exclaim(kDialogNotAvailable);
  const std::optional<std::string> key = services.direct_sale();
  // When no product was saved the dialog keeps the one it had.
  if (!key) return;
  perItem.SetCode(product_code(*key));
  Voq_Proc::SafeSetFocus(&perItem);
  // Setting the code from the program is not enough to select the product, so the lookup is raised
  // as if the user had entered it.
  perItem.RaiseLookup(ui::kLookupCode);
}

// Reverses Montar_Linha. The product lookup has to run first: the row's own values are written
// afterwards and so prevail over anything the lookup puts into the fields.
bool frmManual_Document_Add::Carregar_Linha(const ItemRow& row) {
  const auto& c = row.cells;
  auto number = [&c](int column) { return frmManual_Document::number_of(c[column].value); };
  auto text = [&c](int column) { return c[column].value.text_or_empty(); };
  altered_product_ = vb::Trim(text(kProdPkey));
  perItem.SetCode(product_code(altered_product_));
  perItem.RaiseLookup(ui::kLookupCode);
  // No code after the lookup means the product could not be found; show_item_dialog then returns
  // without showing the dialog.
  if (vb::Trim(perItem.Code()).empty()) return false;
  txtDesc_NF.SetText(text(kProduto));
  txtDesc_Tecn.SetText(text(kDescTecnica));
  panProd_Price.SetCaption(vb::Format(number(kListPrice), kPriceFormat));
  txtProd_SellPrice.SetValue(number(kUnitario));
  txtQty.SetValue(number(kQtde));
  txtDiscount.SetValue(number(kDesc));
  // Each field is paired with the column Montar_Linha fills from it, and the two lists must be
  // kept in step. A field missing here would keep what the lookup or an earlier item left in it.
  const std::pair<ui::NumericEdit*, int> numbers[] = {{&txtICMS, kICMS},
                                                      {&txtBaseICMS_Perc, kBC},
                                                      {&txtIPI, kIPI},
                                                      {&txtISS, kISS},
                                                      {&txtPIS, kPIS},
                                                      {&txtCOFINS, kCOFINS},
                                                      {&txtST_MVA, kMVA},
                                                      {&txtST_Base, kBaseST},
                                                      {&txtST_Valor, kValorST},
                                                      {&txtICMS_Valor, kValorICMS},
                                                      {&txtICMS_Valor_Base, kValorBCICMS},
                                                      {&txtIPI_Valor, kValorIPI},
                                                      {&txtIPI_Valor_Base, kValorBCIPI},
                                                      {&txtPIS_Valor, kValorPIS},
                                                      {&txtPIS_Valor_Base, kValorBCPIS},
                                                      {&txtCOFINS_Valor, kValorCOFINS},
                                                      {&txtCOFINS_Valor_Base, kValorBCCOFINS},
                                                      {&txtII_Base_Calculo, kIIBC},
                                                      {&txtII_Desp_Aduaneiras, kIIDA},
                                                      {&txtII_IOF, kIIIOF},
                                                      {&txtII_Valor, kIIValor},
                                                      {&txtII_Valor_Aduaneiro, kIIAduaneiro},
                                                      {&txtICMS_Desonerado, kICMSDeson}};
  for (const auto& [field, column] : numbers) field->SetValue(number(column));
  // The lengths are those of the bare codes: one character for table A, two for table B and three
  // for the CSOSN.
  txtSit_Trib_A.SetText(first(c[kSTA].value, 1));
  txtSit_Trib.SetText(first(c[kSTB].value, 2));
  txtCSOSN.SetText(first(c[kCSOSN].value, 3));
  Voq_Proc::SetMaskText(mskClass_Fiscal, text(kNCM));
  txtCST_IPI.SetText(text(kCSTIPI));
  txtCENQU_IPI.SetText(text(kCENQIPI));
  txtCST_PIS.SetText(text(kCSTPIS));
  txtCST_Cofins.SetText(text(kCSTCOFINS));
  txtCFOP.SetText(text(kCFOP));
  // An empty stock cell matches neither number and leaves the combo as it was.
  const double moves = number(kMovEstoque);
  if (moves == 1) cboMovimenta_Estoque.SetText("SIM");
  if (moves == 2) cboMovimenta_Estoque.SetText("NÃO");
  txtPedidoCliente.SetText(text(kDocAtendido));
  txtNumeroItem_PC.SetText(text(kItemPed));
  RQD(text(kRqdKey));
  // The total is not read from the row, so the price field's key handler is called by hand once
  // all its inputs are in place.
  txtProd_SellPrice_KeyUp(0, 0);
  Voq_Proc::SafeSetFocus(&txtQty);
  // Set last, so it marks only a row that was read completely. From here on Remessa_Beneficiada
  // asks nothing and Substituir_Listado lets the unchanged product through.
  alteracao_ = true;
  return true;
}

}  // namespace invoicing
