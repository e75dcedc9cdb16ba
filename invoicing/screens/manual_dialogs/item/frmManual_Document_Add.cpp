// The item dialog's frame: its fields and layout, the wiring of its handlers, what it loads,
// the binding of a quality report and how quantity, list price, discount, unit price and item
// total keep together.
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/manual_dialogs/item/item_dialog_store.h"
#include "invoicing/manual_document/declaration_text_store.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_fields.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual::item_dialog;

// Sets limits and formats first, then places the controls, then wires them. Saving starts
// disabled: Preencher_Produto enables it and perItem_Reset disables it again, so the Enter
// shortcuts in wire() have to test the button first.
frmManual_Document_Add::frmManual_Document_Add() : ui::Form("frmManual_Document_Add") {
  SetCaption(kItemDialogCaption);
  // With key preview on, the form's own Form_KeyDown and Form_KeyPress see a key before the
  // focused control does.
  SetKeyPreview(true);
  txtQty.SetFormat("###,###,##0.0000");
  // Four decimals show in every case and up to six more only when they are used: 1.5 shows as
  // 1.5000 and 0.1234567 as 0.1234567. The field itself is declared with ten decimals, so a
  // shorter format would hide digits that still count in the total.
  txtProd_SellPrice.SetFormat("#,###,##0.0000######");
  for (ui::NumericEdit* money :
       {&txtICMS_Valor_Base,   &txtICMS_Valor,         &txtIPI_Valor_Base,
        &txtIPI_Valor,         &txtPIS_Valor_Base,     &txtPIS_Valor,
        &txtCOFINS_Valor_Base, &txtCOFINS_Valor,       &txtICMS_Desonerado,
        &txtST_Base,           &txtST_Valor,           &txtDIFAL_vBCUFDest,
        &txtDIFAL_vFCPUFDest,  &txtDIFAL_vICMSUFDest,  &txtDIFAL_vICMSUFRemet,
        &txtII_Base_Calculo,   &txtII_Desp_Aduaneiras, &txtII_IOF,
        &txtII_Valor,          &txtII_Valor_Aduaneiro})
    money->SetFormat("#,##0.00");
  // These hold results of the invoice model. Calcular_Impostos writes them and perItem_Reset
  // clears them through SetValue, so the user can read but not type them.
  for (ui::NumericEdit* shared :
       {&txtDIFAL_vBCUFDest, &txtDIFAL_pFCPUFDest, &txtDIFAL_pICMSUFDest, &txtDIFAL_pICMSInter,
        &txtDIFAL_pICMSInterPart, &txtDIFAL_vFCPUFDest, &txtDIFAL_vICMSUFDest,
        &txtDIFAL_vICMSUFRemet})
    shared->SetReadOnly(true);
  for (ui::Panel* p : {&panProd_Price, &panTotal}) p->SetAlignment(ui::vbRightJustify);
  txtDesc_NF.SetMaxLength(120);
  txtDesc_Tecn.SetMaxLength(250);
  txtRQD.SetMaxLength(20);
  // The text is only the report's number for reading. RQD() sets it together with the tag that
  // holds the key, and a typed number would part the two.
  txtRQD.SetLocked(true);
  txtCFOP.SetMaxLength(5);
  for (ui::TextBox* code : {&txtSit_Trib_A, &txtCST_IPI, &txtCST_PIS, &txtCST_Cofins})
    code->SetMaxLength(2);
  txtSit_Trib.SetMaxLength(3);
  txtCSOSN.SetMaxLength(3);
  txtCENQU_IPI.SetMaxLength(3);
  txtPedidoCliente.SetMaxLength(15);
  txtNumeroItem_PC.SetMaxLength(6);
  perItem.SetCodeWidth(20);
  tabImpostos.SetTabCaption(0, "Situação Tributária e Impostos");
  tabImpostos.SetTabCaption(1, "ICMS-ST e Partilha (DIFAL)");
  tabImpostos.SetTabCaption(2, "Importação e Pedido do Cliente");
  lay_out();
  lay_out_pages();
  wire();
  cmdSalvar.SetEnabled(false);
}

void frmManual_Document_Add::lay_out() {
  ui::Placement(fraPreco)
      .row()
      .field("Lista de Preço:", cboPreco)
      .field("Quantidade:", txtQty)
      .field("Preço de Lista:", panProd_Price)
      .done()
      .row()
      .field("% Descto:", txtDiscount)
      .field("Preço Unitário:", txtProd_SellPrice)
      .field("Total do Item:", panTotal)
      .done()
      .buttons({cmdCusto_Medio});
  ui::Placement(fraClassificacao)
      .row()
      .field("NCM:", mskClass_Fiscal)
      .field("CFOP:", txtCFOP)
      .field("Movimenta Estoque:", cboMovimenta_Estoque)
      .done()
      .row()
      .field("% ICMS:", txtICMS)
      .field("% BC:", txtBaseICMS_Perc)
      .field("% IPI:", txtIPI)
      .field("% ISS", txtISS)
      .field("% PIS:", txtPIS)
      .field("% COFINS:", txtCOFINS);
  ui::Placement(*this)
      .field("Produto:", perItem)
      .row()
      .field("Descrição na Nota:", txtDesc_NF)
      .field("RQD Vinculado:", txtRQD)
      .done()
      .field("Descrição Técnica:", txtDesc_Tecn)
      .wide(fraPreco)
      .wide(fraClassificacao)
      .wide(tabImpostos)
      .buttons({cmdSalvar, cmdCancelar});
}

// Fills the three pages of tabImpostos, whose captions the constructor sets under the same indexes
// 0, 1 and 2. A page that is moved needs its caption, its Placement index and the page comments in
// the header changed together.
void frmManual_Document_Add::lay_out_pages() {
  ui::Placement(fraSituacao)
      .row()
      .field("ICMS:", txtSit_Trib_A)
      .field(cmdSearch_Origem)
      .field(txtSit_Trib)
      .field(cmdSearch_CST_ICMS)
      .done()
      .row()
      .field("CSOSN:", txtCSOSN)
      .field(cmdSearch_CSOSN)
      .done()
      .row()
      .field("IPI:", txtCST_IPI)
      .field(cmdSearch_CST_IPI)
      .field("IPI Cod Enqu:", txtCENQU_IPI)
      .field(cmdSearch_cEnqu_IPI)
      .done()
      .row()
      .field("PIS:", txtCST_PIS)
      .field(cmdSearch_CST_PIS)
      .field("COFINS:", txtCST_Cofins)
      .field(cmdSearch_CST_COFINS);
  ui::Placement(fraValores)
      .row()
      .field("BC ICMS:", txtICMS_Valor_Base)
      .field("Valor ICMS:", txtICMS_Valor)
      .field("vICMSDeson:", txtICMS_Desonerado)
      .done()
      .row()
      .field("BC IPI:", txtIPI_Valor_Base)
      .field("Valor IPI:", txtIPI_Valor)
      .done()
      .row()
      .field("BC PIS:", txtPIS_Valor_Base)
      .field("Valor PIS:", txtPIS_Valor)
      .done()
      .row()
      .field("BC COFINS:", txtCOFINS_Valor_Base)
      .field("Valor COFINS:", txtCOFINS_Valor);
  ui::Placement(tabImpostos, 0).row().field(fraSituacao).field(fraValores);
  ui::Placement(fraST)
      .field("%IVA/MVA", txtST_MVA)
      .field("BC ICMS-ST:", txtST_Base)
      .field("Valor ICMS-ST:", txtST_Valor)
      .buttons({cmdICMS_ST});
  ui::Placement(fraDIFAL)
      .row()
      .field("BC ICMS UF Dest:", txtDIFAL_vBCUFDest)
      .field("FCP UF Destino:", txtDIFAL_pFCPUFDest)
      .done()
      .row()
      .field("Aliq UF Destino:", txtDIFAL_pICMSUFDest)
      .field("Aliq Interestadual:", txtDIFAL_pICMSInter)
      .done()
      .row()
      .field("Partilha UF Destino:", txtDIFAL_pICMSInterPart)
      .field("Valor FCP:", txtDIFAL_vFCPUFDest)
      .done()
      .row()
      .field("Valor DIFAL UF Dest:", txtDIFAL_vICMSUFDest)
      .field("Valor DIFAL UF Origem:", txtDIFAL_vICMSUFRemet);
  ui::Placement(tabImpostos, 1).row().field(fraST).field(fraDIFAL);
  ui::Placement(fraImportacao)
      .row()
      .field("Base Cálculo:", txtII_Base_Calculo)
      .field("Desp Aduaneiras:", txtII_Desp_Aduaneiras)
      .done()
      .row()
      .field("IOF:", txtII_IOF)
      .field("Imposto Importação:", txtII_Valor)
      .done()
      .row()
      .field("Valor Aduaneiro:", txtII_Valor_Aduaneiro)
      .done()
      .buttons({cmdImportacao, cmdRepositorio});
  ui::Placement(fraB2B)
      .field("Documento Atendido / Pedido Compra:", txtPedidoCliente)
      .field("N° Item PC", txtNumeroItem_PC)
      .buttons({cmdB2B_Importar_Ultimo});
  ui::Placement(tabImpostos, 2).row().field(fraImportacao).field(fraB2B);
}

// Handlers capture this and sit in controls that are members of the same form, so they last
// exactly as long as the form does. The handlers are ordinary methods, which lets other methods
// call them directly, as cmdCusto_Medio_Click does with the price's KeyUp.
void frmManual_Document_Add::wire() {
  perItem.Reset = [this] { perItem_Reset(); };
  perItem.Search = [this](std::string& key, bool& found, int mode) {
    perItem_Search(key, found, mode);
  };
  cboPreco.Click = [this] { cboPreco_Click(); };
  txtQty.Change = [this] { txtQty_Change(); };
  // Price and discount each rewrite the other. Both listen to KeyUp, which comes from the
  // keyboard, so the SetValue one handler makes on the other's field does not start the other
  // handler and the two cannot chase each other.
  txtProd_SellPrice.KeyUp = [this](int& key, int shift) { txtProd_SellPrice_KeyUp(key, shift); };
  txtDiscount.KeyUp = [this](int&, int) { txtDiscount_KeyUp(); };
  cmdCusto_Medio.Click = [this] { cmdCusto_Medio_Click(); };
  cmdB2B_Importar_Ultimo.Click = [this] { cmdB2B_Importar_Ultimo_Click(); };
  // These four go straight to the tax recompute when left, without the 0 to 100 check that the
  // rates below get.
  for (ui::NumericEdit* f : {&txtQty, &txtProd_SellPrice, &txtPIS, &txtCOFINS})
    f->LostFocus = [this] { Calcular_Impostos(); };
  // The pointer f is captured by value because the loop variable is gone by the time the handler
  // runs. A rate outside 0 to 100 stops before the recompute.
  for (ui::NumericEdit* f : {&txtICMS, &txtIPI, &txtBaseICMS_Perc})
    f->LostFocus = [this, f] { range_check(*f, true); };
  // ISS is checked in the same way but starts no recompute, hence the false.
  txtISS.LostFocus = [this] { range_check(txtISS, false); };
  // Gives a code field F3 as a shortcut to its search button. The search is moved into the
  // handler, which keeps its own copy after wire() returns. It takes the field's whole KeyDown, so
  // a field that needs another key as well must have its own handler.
  auto f3 = [](ui::TextBox& field, std::function<void()> search) {
    field.KeyDown = [search = std::move(search)](int& key, int) {
      if (key == ui::vbKeyF3) search();
    };
  };
  f3(txtSit_Trib_A, [this] { cmdSearch_Origem_Click(); });
  f3(txtSit_Trib, [this] { cmdSearch_CST_ICMS_Click(); });
  f3(txtCST_IPI, [this] { cmdSearch_CST_IPI_Click(); });
  f3(txtCST_PIS, [this] { cmdSearch_CST_PIS_Click(); });
  // Written out instead of using f3 because Enter also saves from this field, and a second KeyDown
  // assignment would replace the first.
  txtCST_Cofins.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyF3) cmdSearch_CST_COFINS_Click();
    if (key == ui::vbKeyReturn && cmdSalvar.Enabled()) cmdSalvar_Click();
  };
  mskClass_Fiscal.KeyDown = [this](int& key, int) {
    // The handler is called directly, not through the button, so a disabled button would not hold
    // it back; the Enabled() test does that.
    if (key == ui::vbKeyReturn && cmdSalvar.Enabled()) cmdSalvar_Click();
  };
  cmdICMS_ST.Click = [this] { cmdICMS_ST_Click(); };
  cmdSearch_Origem.Click = [this] { cmdSearch_Origem_Click(); };
  cmdSearch_CST_ICMS.Click = [this] { cmdSearch_CST_ICMS_Click(); };
  cmdSearch_CSOSN.Click = [this] { cmdSearch_CSOSN_Click(); };
  cmdSearch_CST_IPI.Click = [this] { cmdSearch_CST_IPI_Click(); };
  cmdSearch_cEnqu_IPI.Click = [this] { cmdSearch_cEnqu_IPI_Click(); };
  cmdSearch_CST_PIS.Click = [this] { cmdSearch_CST_PIS_Click(); };
  cmdSearch_CST_COFINS.Click = [this] { cmdSearch_CST_COFINS_Click(); };
  cmdImportacao.Click = [this] { cmdImportacao_Click(); };
  cmdRepositorio.Click = [this] { cmdRepositorio_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frmManual_Document_Add::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboPreco.Clear();
  const std::array<std::string, kPriceLists> names = price_list_names();
  // List n lands at index n - 1, which cboPreco_Click turns back into n by adding 1. A blank name
  // still gets an entry, such as NÃO NOMEADO-3 for list 3; leaving it out would shift every later
  // list by one.
  for (int n = 1; n <= kPriceLists; ++n) {
    const std::string name = vb::Trim(names[n - 1]);
    cboPreco.AddItem(name.empty() ? "NÃO NOMEADO-" + std::to_string(n) : name);
  }
  // Added last, so its index equals kPriceLists. Preencher_Produto selects it by that index and
  // cboPreco_Click recognises it by its text, so both its place and its wording matter.
  cboPreco.AddItem(manual::item_dialog::kContractPrice);
  cboPreco.SetListIndex(0);
  cboMovimenta_Estoque.Clear();
  cboMovimenta_Estoque.AddItem("SIM");
  cboMovimenta_Estoque.AddItem("NÃO");
  // The repository button appears only when there are stored declaration lines to work on. This is
  // read once at load, so lines added later do not bring it up until the form loads again.
  cmdRepositorio.SetVisible(manual::declaration_line_count() > 0);
  // The report number is locked, and the form's own background colour makes it look like a label
  // instead of an input.
  txtRQD.SetBackColor(BackColor());
  // The captions double as data: the price handlers and the ICMS-ST calculator read them back as
  // numbers, so they must hold a formatted number from the start.
  panProd_Price.SetCaption(vb::Format(0.0, kPriceFormat));
  panTotal.SetCaption(vb::Format(0.0, "Standard"));
}

// Keeps a plain pointer that the dialog does not own, so the window must outlive its use. Most
// handlers use it without a null test. Dropping the saved row keeps a result of an earlier use
// from being taken as the answer to this one.
void frmManual_Document_Add::Opener(frmManual_Document& window) {
  opener_ = &window;
  saved_row_.reset();
}

// Leaving change mode also forgets the product of the changed row, because an empty
// altered_product_ is what marks an addition.
void frmManual_Document_Add::Alteracao(bool value) {
  alteracao_ = value;
  if (!value) altered_product_.clear();
}

// Remembers both values besides showing them, because perItem_Reset calls this again with the
// stored pair to undo a choice the user made for the previous product.
void frmManual_Document_Add::Stock_Rules(bool moves_stock, bool choice_enabled) {
  moves_stock_ = moves_stock;
  stock_choice_ = choice_enabled;
  cboMovimenta_Estoque.SetText(moves_stock ? "SIM" : "NÃO");
  cboMovimenta_Estoque.SetEnabled(choice_enabled);
}

void frmManual_Document_Add::Import_Enabled(bool enabled) { cmdImportacao.SetEnabled(enabled); }

// Hands the row over once. Moving from an optional leaves it still engaged, with a moved-from row
// inside, so the reset is what makes a second call return empty.
std::optional<ItemRow> frmManual_Document_Add::Take_Saved_Row() {
  std::optional<ItemRow> row = std::move(saved_row_);
  saved_row_.reset();
  return row;
}

// The tag carries the report's key and the text its number, and both change together. A key of
// spaces counts as blank and unbinds. The product is locked while bound so that it cannot drift
// from the report.
void frmManual_Document_Add::RQD(const std::string& key) {
  if (!vb::Trim(key).empty()) {
    txtRQD.SetTag(key);
    txtRQD.SetText(quality_report_number(key));
    perItem.SetLocked(true);
  } else {
    txtRQD.SetTag("");
    txtRQD.SetText("");
    perItem.SetLocked(false);
  }
}

void frmManual_Document_Add::txtQty_Change() {
  using manual::item_dialog::cut2;
  const vb::Currency total =
      cut2(txtQty) * cut2(txtProd_SellPrice) *
      (vb::Currency::from_units(1) - cut2(txtDiscount) / vb::Currency::from_units(100));
  panTotal.SetCaption(vb::Format(vb::Variant(total), "Standard"));
}

// Works the discount back from a typed price. With a list price of 200 and a price of 150 it gives
// 100 - 150 * 100 / 200 = 25; a price of 250 gives -25, a surcharge. The key arguments are unused,
// so code that sets the price itself can call this with zeros.
void frmManual_Document_Add::txtProd_SellPrice_KeyUp(int KeyCode, int Shift) {
  (void)KeyCode;
  (void)Shift;
  using manual::item_dialog::cut2;
  const vb::Currency list = cut2(panProd_Price.Caption());
  const vb::Currency price = cut2(txtProd_SellPrice);
  vb::Currency discount;
  // A zero list price would divide by zero, and a zero price would read as a 100% discount while
  // the user is still typing. In both cases the discount stays 0.
  if (list > vb::Currency() && price != vb::Currency())
    discount = cut2(vb::Currency::from_units(100) - price * vb::Currency::from_units(100) / list);
  txtDiscount.SetValue(discount.to_double());
  // The price already contains the discount here, so the total is simply price times quantity.
  panTotal.SetCaption(vb::Format(vb::Variant(price * cut2(txtQty)), "Standard"));
}

// The opposite direction: the price follows from the list price and the typed discount. A list
// price of 200 with 25% gives 200 * (1 - 0.25) = 150, and a quantity of 3 makes the total 450. It
// starts from the list price, not the current price, so repeated keystrokes do not pile up
// discounts.
void frmManual_Document_Add::txtDiscount_KeyUp() {
  using manual::item_dialog::cut2;
  const vb::Currency list = cut2(panProd_Price.Caption());
  const vb::Currency price =
      list * (vb::Currency::from_units(1) - cut2(txtDiscount) / vb::Currency::from_units(100));
  txtProd_SellPrice.SetValue(price.to_double());
  // Reads the price back from the field, so the total follows what the field holds after SetValue.
  panTotal.SetCaption(
      vb::Format(vb::Variant(cut2(txtProd_SellPrice) * cut2(txtQty)), kPriceFormat));
}

// Hides the form without unloading it, so the row must be dropped here; otherwise the window would
// still find it through Take_Saved_Row.
void frmManual_Document_Add::cmdCancelar_Click() {
  saved_row_.reset();
  Hide();
}

}  // namespace invoicing
