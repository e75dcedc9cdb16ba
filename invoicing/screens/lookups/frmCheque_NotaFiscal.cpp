/*
 * Collects finance titles by one of three searches, one per tab, and holds them as loaded objects
 * for the caller. The two invoice searches replace the held titles with those of the invoice
 * found, while the title search adds one title at a time. Editing a search field or changing tab
 * empties the results, so titles of an earlier search are not handed over under new criteria.
 * Selecting and cancelling both hide the form instead of unloading it, which leaves the titles and
 * the success flag readable afterwards; cancelling empties them first.
 */
#include "invoicing/screens/lookups/frmCheque_NotaFiscal.h"

#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Account.h"
#include "invoicing/lookups/lookup_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {
namespace {

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }
std::string standard(double v) { return vb::Format(v, "Standard"); }
// Blank text is turned away before the number test, so an empty box gets the invalid number
// warning and not a search for number zero.
bool numeric(const std::string& text) {
  return !vb::Trim(text).empty() && Voq_Proc::IsNumber(db::Value(vb::Trim(text)));
}
constexpr const char* kInvalidNumber = "O número da nota fiscal é inválido!";
constexpr const char* kNotFound =
    "A nota fiscal não existe. Confirme se os dados foram digitados corretamente.";

}  // namespace

// Exactly one of the two pointers is set, so a null tore_ means that topa_ holds the title.
std::string ChequeTitle::Documento() const {
  return vb::Trim(tore_ ? tore_->Documento : topa_->Documento);
}

frmCheque_NotaFiscal::frmCheque_NotaFiscal() : ui::Form("frmCheque_NotaFiscal") {
  SetCaption("Associação de Cheque com Título");
  // Lets Form_KeyDown see Enter, Escape and F3 before the control that has the focus.
  SetKeyPreview(true);
  lay_out();
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  cmdBuscar_Entrada.Click = [this] { cmdBuscar_Entrada_Click(); };
  cmdBuscar_Titulo.Click = [this] { cmdBuscar_Titulo_Click(); };
  cmdSelect.Click = [this] { cmdSelect_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cboSerie.Click = [this] { clear_results(); };
  tabCheque.TabClick = [this](int) { clear_results(); };
  for (ui::TextBox* box : {&txtSaida_Docu_Numb, &txtEntrada_Docu_Numb, &txtSerie})
    box->Change = [this] { clear_results(); };
  // The supplier's name belongs to the code typed before, so it goes as soon as the code changes.
  // cmdBuscar_Entrada_Click relies on this: a name on display means that the present code was
  // looked up.
  txtDist_Code.Change = [this] {
    panDist_Desc.SetCaption("");
    clear_results();
  };
  txtSaida_Docu_Numb.LostFocus = [this] { zero_fill(txtSaida_Docu_Numb); };
  txtEntrada_Docu_Numb.LostFocus = [this] { zero_fill(txtEntrada_Docu_Numb); };
  optPagar.Click = [this] { panSacadoCedente.SetCaption("Cedente"); };
  optReceber.Click = [this] { panSacadoCedente.SetCaption("Sacado"); };
}

// Builds the three tab pages, each through its own Placement bound to a Tab value. Field lengths
// match the padding used elsewhere: 10 for invoice numbers and 6 for the supplier code.
void frmCheque_NotaFiscal::lay_out() {
  lblAjuda.SetCaption(
      "Esta tela permite selecionar uma Nota de Entrada ou de Saída para associação com um "
      "Cheque cadastrado. Este cheque será utilizado posteriormente para baixar a(s) "
      "duplicata(s) referente à Nota selecionada");
  tabCheque.SetTabCaption(kSaida, "Nota de Saída");
  tabCheque.SetTabCaption(kEntrada, "Nota de Entrada");
  tabCheque.SetTabCaption(kTitulo, "Título Específico");
  txtSaida_Docu_Numb.SetMaxLength(10);
  txtEntrada_Docu_Numb.SetMaxLength(10);
  txtDist_Code.SetMaxLength(6);
  txtSerie.SetMaxLength(3);
  // Both lists get the same columns, because both searches fill the document as the item text and
  // the two amounts as subitems 1 and 2.
  for (ui::ListView* list : {&lvwTitulosSaida, &lvwTitulosEntrada}) {
    list->AddColumn(-1, {}, "Documento", 2000);
    list->AddColumn(-1, {}, "Val. Emissão", 1600, ui::lvwColumnRight);
    list->AddColumn(-1, {}, "Val. Líquido", 1600, ui::lvwColumnRight);
  }
  for (ui::Panel* p : {&panTotal, &panEntrada_Total, &panValorEmissao, &panValorLiquido})
    p->SetAlignment(ui::vbRightJustify);
  ui::Placement form(*this);
  form.wide(lblAjuda).wide(tabCheque).buttons({cmdSelect, cmdFechar});
  ui::Placement out(tabCheque, kSaida);
  out.row().field("Série", cboSerie).field("Nº Nota Fiscal", txtSaida_Docu_Numb).field(cmdBuscar);
  out.row().field("Cliente", panCust_Code).field(panCust_Desc);
  out.row().field("Emissão", panEmissao).field("Total da Nota", panTotal);
  out.wide(lvwTitulosSaida);
  ui::Placement in(tabCheque, kEntrada);
  in.row().field("Fornecedor", txtDist_Code).field(panDist_Desc);
  in.row()
      .field("Série", txtSerie)
      .field("Nº Nota Fiscal", txtEntrada_Docu_Numb)
      .field(cmdBuscar_Entrada);
  in.row().field("Emissão", panEntrada_Emissao).field("Total da Nota", panEntrada_Total);
  in.wide(lvwTitulosEntrada);
  ui::Placement one(tabCheque, kTitulo);
  one.row().field(optReceber).field(optPagar).field(cmdBuscar_Titulo);
  // The caption here is a label control and not a literal, so the option buttons can switch it
  // between Cedente and Sacado.
  one.row().field(panSacadoCedente, panAcco_Code).field(panAcco_Desc);
  one.row().field("Valor de Emissão", panValorEmissao).field("Valor Líquido", panValorLiquido);
}

// Resets the titles and the flag, so a form that is loaded again does not offer an earlier choice.
void frmCheque_NotaFiscal::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  optPagar.SetValue(true);
  sucess_ = false;
  keys_.clear();
}

// Leaves panDist_Desc alone: the supplier stays valid when only the series or the number changes,
// and the handler of the supplier code blanks the name itself.
void frmCheque_NotaFiscal::clear_results() {
  for (ui::Panel* p :
       {&panCust_Code, &panCust_Desc, &panEmissao, &panTotal, &panEntrada_Emissao,
        &panEntrada_Total, &panAcco_Code, &panAcco_Desc, &panValorEmissao, &panValorLiquido})
    p->SetCaption("");
  lvwTitulosSaida.ClearItems();
  lvwTitulosEntrada.ClearItems();
  keys_.clear();
  sucess_ = false;
}

void frmCheque_NotaFiscal::zero_fill(ui::TextBox& box) {
  const std::string filled = Voq_Proc::ZeroFill(box.Text(), 10);
  // Writing only a changed text keeps an already padded box from raising Change when it loses the
  // focus, which would run clear_results and wipe the invoice just found.
  if (filled != box.Text()) box.SetText(filled);
}

void frmCheque_NotaFiscal::cmdBuscar_Click() {
  if (!numeric(txtSaida_Docu_Numb.Text())) {
    warn(kInvalidNumber);
    return;
  }
  // Pads the number again, so the lookup does not depend on LostFocus having run before the click.
  const std::optional<lookups::InvoiceFound> found = lookups::outgoing_invoice(
      vb::Left(cboSerie.Text(), 1), Voq_Proc::ZeroFill(txtSaida_Docu_Numb.Text(), 10));
  if (!found) {
    warn(kNotFound);
    return;
  }
  panCust_Code.SetCaption(found->customer_code);
  panCust_Desc.SetCaption(found->customer_desc);
  panEmissao.SetCaption(found->date ? vb::Format(db::Value(*found->date), "dd/mm/yyyy") : "");
  panTotal.SetCaption(vb::Format(found->total, "Currency"));
  // Says that the invoice exists, not that it has titles. cmdSelect_Click therefore tests keys_
  // and turns away an invoice without any.
  sucess_ = true;
  lvwTitulosSaida.ClearItems();
  keys_.clear();
  for (const lookups::TitleRow& t : lookups::receivables_of(found->key)) {
    auto title = std::make_shared<finance::Cls_FinanceMoviment_TORE>(Session().Connection());
    // The pointer's type picks the ChequeTitle constructor, here the one for receivables. A title
    // that fails to load keeps its row in the list but is not held.
    if (title->Load(t.key)) keys_.emplace_back(title);
    ui::ListItem& item = lvwTitulosSaida.AddItem(-1, {}, t.document);
    item.SetSubItems(1, standard(t.value));
    item.SetSubItems(2, standard(t.net));
  }
  Voq_Proc::SafeSetFocus(&cmdSelect);
}

// Checks supplier, series and number in that order and stops at the first that fails, before
// anything on the form changes.
void frmCheque_NotaFiscal::cmdBuscar_Entrada_Click() {
  if (vb::Trim(panDist_Desc.Caption()).empty()) {
    warn("O fornecedor indicado é inválido!");
    return;
  }
  if (vb::Trim(txtSerie.Text()).empty()) {
    warn("A série digitada é inválida!");
    return;
  }
  if (!numeric(txtEntrada_Docu_Numb.Text())) {
    warn(kInvalidNumber);
    return;
  }
  // The supplier's key is the company code followed by the six-character code in the box; the
  // branch narrows the search further.
  const std::optional<lookups::InvoiceFound> found = lookups::inbound_invoice(
      Session().BranchCode, Session().CompanyCode + txtDist_Code.Text(), vb::Trim(txtSerie.Text()),
      Voq_Proc::ZeroFill(txtEntrada_Docu_Numb.Text(), 10));
  if (!found) {
    warn(kNotFound);
    return;
  }
  panEntrada_Emissao.SetCaption(found->date ? vb::Format(db::Value(*found->date), "dd/mm/yyyy")
                                            : "");
  panEntrada_Total.SetCaption(vb::Format(found->total, "Currency"));
  sucess_ = true;
  lvwTitulosEntrada.ClearItems();
  keys_.clear();
  for (const lookups::TitleRow& t : lookups::payables_of(found->key)) {
    auto title = std::make_shared<finance::Cls_FinanceMoviment_TOPA>(Session().Connection());
    if (title->Load(t.key)) keys_.emplace_back(title);
    ui::ListItem& item = lvwTitulosEntrada.AddItem(-1, {}, t.document);
    item.SetSubItems(1, standard(t.value));
    item.SetSubItems(2, standard(t.net));
  }
}

// Appends to keys_ without clearing it, so repeated searches gather several titles while the
// panels show the last one. Changing tab starts over.
void frmCheque_NotaFiscal::cmdBuscar_Titulo_Click() {
  const bool payable = optPagar.Value();
  Cls_Search search;
  Cls_Search_Account& account = search.Of<Cls_Search_Account>();
  // 1 asks for payables and 2 for receivables, the same numbers that ChequeTitle::Natureza
  // returns.
  account.SearchType = payable ? 1 : 2;
  // A cancelled search or a blank key leaves the titles gathered so far as they are.
  if (!account.ShowSearch() || vb::Trim(account.AccountKey()).empty()) return;
  const std::optional<lookups::TitleParty> t = lookups::title_party(payable, account.AccountKey());
  if (t) {
    if (payable) {
      auto title = std::make_shared<finance::Cls_FinanceMoviment_TOPA>(Session().Connection());
      if (title->Load(t->key)) keys_.emplace_back(title);
    } else {
      auto title = std::make_shared<finance::Cls_FinanceMoviment_TORE>(Session().Connection());
      if (title->Load(t->key)) keys_.emplace_back(title);
    }
    panAcco_Code.SetCaption(t->party_code);
    panAcco_Desc.SetCaption(t->party_name);
    panValorEmissao.SetCaption(standard(t->value));
    panValorLiquido.SetCaption(standard(t->net));
  }
  sucess_ = true;
}

void frmCheque_NotaFiscal::cmdSelect_Click() {
  if (keys_.empty()) {
    warn(tabCheque.Tab() == kTitulo ? "Nenhum Título foi selecionado!"
                                    : "Nenhuma nota fiscal foi selecionada!");
    return;
  }
  // Hiding keeps the object and its titles alive for the caller; unloading is left to it.
  Hide();
}

void frmCheque_NotaFiscal::cmdFechar_Click() {
  keys_.clear();
  sucess_ = false;
  Hide();
}

// The window's close box counts as a cancel. Other ways of unloading leave the titles and the flag
// untouched.
void frmCheque_NotaFiscal::Form_QueryUnload(int& Cancel, int UnloadMode) {
  (void)Cancel;
  if (UnloadMode == ui::vbFormControlMenu) {
    keys_.clear();
    sucess_ = false;
  }
}

// The code must be written before the name, because its Change handler blanks the name. Typing 42
// gives 000042, which is looked up behind the company code; with no name found the focus stays in
// the box for a correction.
void frmCheque_NotaFiscal::enter_supplier() {
  txtDist_Code.SetText(Voq_Proc::ZeroFill(vb::Trim(txtDist_Code.Text()), 6));
  panDist_Desc.SetCaption(lookups::supplier_alias(Session().CompanyCode + txtDist_Code.Text()));
  if (vb::Trim(panDist_Desc.Caption()).empty()) {
    Voq_Proc::SafeSetFocus(&txtDist_Code);
  } else {
    Marn_Generic::MoveFocus(*this, &txtDist_Code, Marn_Generic::kFocusNext);
  }
}

// The search returns the supplier's full key, from which the short code and the name are both
// derived. As in enter_supplier, the code goes first. The focus moves on even when the search is
// cancelled.
void frmCheque_NotaFiscal::search_supplier() {
  Cls_Search_Generic search;
  search.Table = "Distributor";
  search.SearchField = "dist_alia";
  search.ReturnField = "dist_pkey";
  if (search.ShowSearch("", false) && !search.GenericPkey().empty()) {
    txtDist_Code.SetText(lookups::supplier_code(search.GenericPkey()));
    panDist_Desc.SetCaption(lookups::supplier_alias(search.GenericPkey()));
  }
  Marn_Generic::MoveFocus(*this, &txtDist_Code, Marn_Generic::kFocusNext);
}

// Enter works like Tab, except in the supplier box, where the code is resolved first and may hold
// the focus. Setting KeyCode to 0 keeps the control from handling the key as well.
void frmCheque_NotaFiscal::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  ui::Control* active = ActiveControl();
  if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    cmdFechar_Click();
  } else if (KeyCode == ui::vbKeyF3 && active == &txtDist_Code) {
    search_supplier();
  } else if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    if (active == &txtDist_Code) {
      enter_supplier();
    } else {
      Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusNext);
    }
  }
}

}  // namespace invoicing
