/*
 * Runs a wizard that creates a product or alters an existing one, from a start page through the
 * pages served by forward_own_page to product data, prices, customers and memo. modo_ is 1 when
 * creating and 3 when altering; page_ is the page shown, and both navigation buttons change it
 * through ShowPage. Entries live in the controls until gather_shared copies them into a Confection
 * for save_checked to store. sucess_ and current_key_ then tell the outcome. A valid mode must be
 * set before going forward, or raise_if_bad_mode throws.
 */
#include "production/screens/confection/composed_product_form.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/records_found.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/confection/confection_text.h"
#include "production/screens/confection/compose_controls.h"
#include "security/rights/Cls_Security.h"

namespace production::confection {

namespace {

// Entry 0 of the IPI list, standing for no IPI situation; gather_shared turns it into an empty
// string.
constexpr const char* kNoIpi = "<ITEM NÃO SUJEITO AO IPI>";

// Appends to what the list already holds, so a placeholder added beforehand keeps position 0.
// NewIndex ties the key to the entry just added.
void fill(ui::ComboBox& combo, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    combo.AddItem(e.text);
    combo.SetItemKey(combo.NewIndex(), e.key);
  }
}

std::string entry_text(const ui::ComboBox& c) {
  return c.ListIndex() < 0 ? std::string() : c.List(c.ListIndex());
}

}  // namespace

// pages counts the pages after the start page, so it is also the number of the last one. The key
// preview lets Form_KeyDown see Enter and F3 before the active field does.
ComposedProductForm::ComposedProductForm(std::string name, const std::string& made, int pages)
    : ui::Form(std::move(name)), pages_(pages) {
  optNovo.SetCaption("Desejo CRIAR um NOVO Produto " + made);
  optAlterar.SetCaption("Desejo ALTERAR um Produto " + made + " previamente criado");
  SetKeyPreview(true);
  cboTipoProduto.SetStyle(ui::vbComboDropdownList);
  txtDesc.SetMaxLength(120);
  txtAlia.SetMaxLength(80);
  txtMemo.SetMultiLine(true);
}

void ComposedProductForm::layout_start_page(ui::Control& tabs, int page) {
  lvwProduct.SetFullRowSelect(true);
  ui::Placement(fraBusca).row().field(optCodigo).field(optDescricao);
  ui::Placement(tabs, page)
      .field(optNovo)
      .field(optAlterar)
      .wide(fraBusca)
      .row()
      .field("Texto", txtDescricao)
      .field(cmdLocalizar)
      .done()
      .wide(lvwProduct)
      .field(lblQtdeLocalizado);
}

void ComposedProductForm::wire_start_page() {
  cmdBack.Click = [this] { cmdBack_Click(); };
  cmdForw.Click = [this] { cmdForw_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  optNovo.Click = [this] { optNovo_Click(); };
  optAlterar.Click = [this] { optAlterar_Click(); };
  optCodigo.Click = [this] { Voq_Proc::SafeSetFocus(&txtDescricao); };
  optDescricao.Click = [this] { Voq_Proc::SafeSetFocus(&txtDescricao); };
}

// Returns false for a valid mode and throws for any other; it never returns true, so a caller's
// early return on true is not taken.
bool ComposedProductForm::raise_if_bad_mode(const char* source) const {
  if (modo_ == 1 || modo_ == 3) return false;
  throw vb::RuntimeError(
      -1, "A propriedade \"Modo\" do formulário não foi corretamente especificada!", source);
}

// Choosing a mode also returns to the start page, so cmdForw_Click calls ShowPage(1) afterwards.
// The code pattern and the family can be edited only while creating. An unknown mode opens page 1,
// from where going forward throws.
void ComposedProductForm::SetModo(int mode) {
  modo_ = mode;
  if (mode == 1 || mode == 3) {
    ShowPage(start_page());
    cboPadrao.SetEnabled(mode == 1);
    txtFal3_Code.SetEnabled(mode == 1);
  } else {
    ShowPage(1);
  }
}

void ComposedProductForm::ShowPage(int page) {
  // The start page is tab 0 and pages 1 to pages_ use the tab of the same number. Anything else
  // gives -1 and leaves the wizard as it is.
  const int tab = page == start_page() ? 0 : page >= 1 && page <= pages_ ? page : -1;
  if (tab < 0) return;
  // The target tab is shown and selected before the others are hidden, so the selected tab is not
  // one being hidden.
  tabWizard.SetTabVisible(tab, true);
  tabWizard.SetTab(tab);
  for (int i = 0; i < tabWizard.Tabs(); ++i)
    if (i != tab) tabWizard.SetTabVisible(i, false);
  page_ = page;
  // With an unknown mode, page 1 leaves the Back button as it was and the last page does not get
  // the "Finalizar" caption.
  const bool known = modo_ == 1 || modo_ == 3;
  if (page == start_page()) {
    cmdBack.SetEnabled(false);
  } else if (page != 1 || known) {
    cmdBack.SetEnabled(true);
  }
  if (page != pages_)
    cmdForw.SetCaption("Avançar >>");
  else if (known)
    cmdForw.SetCaption("Finalizar");
}

void ComposedProductForm::cmdBack_Click() {
  if (page_ >= 1 && page_ <= pages_) ShowPage(page_ == 1 ? start_page() : page_ - 1);
}

void ComposedProductForm::show_product_page() {
  ShowPage(product_page());
  // The pattern list is disabled while altering, so the focus goes to the description instead.
  Voq_Proc::SafeSetFocus(cboPadrao.Enabled() ? static_cast<ui::Control*>(&cboPadrao) : &txtDesc);
}

// One step forward, chosen by the current page. The tests run in order and finish() comes last, so
// it is reached only if pages_ lies beyond product_page() + 2. For example, with product_page() at
// 3, pages 4 and 5 are prices and customers, and finishing needs pages_ of at least 6.
void ComposedProductForm::cmdForw_Click() {
  if (raise_if_bad_mode(Name().c_str())) return;
  if (page_ == start_page()) {
    if (optAlterar.Value()) {
      ui::ListItem* row = lvwProduct.SelectedItem();
      if (!row) return warn("Você não especificou nenhum produto para alteração.");
      // The mode is set before loading, so load_chosen already runs in altering mode.
      SetModo(3);
      load_chosen(*row);
    } else if (optNovo.Value()) {
      SetModo(1);
      // Clears the key of a product altered earlier, so gather_shared does not pass it on for a
      // new one.
      product_.clear();
      LimpaCampos();
    } else {
      return;
    }
    ShowPage(1);
    Voq_Proc::SafeSetFocus(&first_field());
  } else if (page_ >= 1 && page_ < product_page()) {
    forward_own_page();
  } else if (page_ == product_page()) {
    if (!product_page_passes(product_page_taxes_)) return;
    // A blank expense counts as zero, and the prices are worked out before their page appears, so
    // they reflect the current costs and margins.
    if (vb::Trim(txtGastosGerais.Text()).empty()) txtGastosGerais.SetText(standard(0));
    CalculaPrecosVenda();
    ShowPage(page_ + 1);
    Voq_Proc::SafeSetFocus(&txtGastosGerais);
  } else if (page_ == product_page() + 1) {
    ShowPage(page_ + 1);
    Voq_Proc::SafeSetFocus(&txtCupr_Code);
  } else if (page_ == product_page() + 2) {
    ShowPage(page_ + 1);
    Voq_Proc::SafeSetFocus(&txtMemo);
  } else if (page_ == pages_) {
    finish();
  }
}

void ComposedProductForm::start_page_ready() {
  txtDescricao.SetEnabled(false);
  cmdLocalizar.SetEnabled(false);
  optNovo.SetValue(true);
  optDescricao.SetValue(true);
}

// Clears the result before hiding, so a cancelled wizard reports neither success nor a sheet key.
void ComposedProductForm::cmdCancelar_Click() {
  current_key_.clear();
  sucess_ = false;
  Hide();
}

// Acts only when the option is really set. Results of an earlier search are dropped, so no row
// stays selected while creating.
void ComposedProductForm::optNovo_Click() {
  if (!optNovo.Value()) return;
  txtDescricao.SetText("");
  txtDescricao.SetEnabled(false);
  lvwProduct.ClearItems();
  cmdLocalizar.SetEnabled(false);
  lblQtdeLocalizado.SetCaption(Voq_Proc::LocatedText(0, {"produto", "produtos"}));
}

void ComposedProductForm::optAlterar_Click() {
  if (!optAlterar.Value()) return;
  txtDescricao.SetEnabled(true);
  Voq_Proc::SafeSetFocus(&txtDescricao);
  cmdLocalizar.SetEnabled(true);
}

void ComposedProductForm::show_found() {
  lblQtdeLocalizado.SetCaption(
      Voq_Proc::LocatedText(lvwProduct.ItemCount(), {"produto", "produtos"}));
  Voq_Proc::SafeSetFocus(&lvwProduct);
}

// The form hides only after a successful save. A No answer or a failed save leaves it open with
// the entries in place for another attempt.
void ComposedProductForm::confirm_and_save(const std::string& question,
                                           const std::string& failure) {
  if (ui::MsgBox(question, ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes) return;
  if (VoqSave()) {
    Hide();
    return;
  }
  warn(failure);
}

void ComposedProductForm::layout_product_page(ui::Control& tabs, int page,
                                              const std::string& notice) {
  lblAviso.SetCaption(notice);
  ui::Placement(tabs, page)
      .field("Tipo de Produto", cboTipoProduto)
      .field("Padrão de Código", cboPadrao)
      .row()
      .field("Família", txtFal3_Code)
      .field(panFal3_Desc)
      .done()
      .field("Apelido", txtAlia)
      .field("Descrição", txtDesc)
      .row()
      .field("Unidade", txtUnit)
      .field(panUnit_Desc)
      .done()
      .row()
      .field("Classificação Fiscal", txtFisc_Clas)
      .field(panClas_Desc)
      .done()
      .field("Origem", cboSituacao_Trib_A)
      .field("Situação Tributária ICMS", cboSituacao_Trib_B)
      .field("CST PIS", cboCST_PIS)
      .field("CST COFINS", cboCST_COFINS)
      .field("CST IPI", cboCST_IPI)
      .wide(lblAviso);
}

// base is optional: with a null pointer the cost frame shows no base cost field. The four price
// lines pair name, margin and price by the same index n, as do load_shared and CalculaPrecosVenda.
void ComposedProductForm::layout_prices_page(ui::Control& tabs, int page, ui::Label* base) {
  ui::Placement cost(fraCusto);
  ui::PlacementRow first = cost.row();
  if (base) first.field("Custo Base", *base);
  first.field("Custo Itens", panCustoItens1)
      .row()
      .field("Gastos Gerais", txtGastosGerais)
      .field("Custo Final", panCustoFinal);
  ui::Placement prices(fraPrecos);
  for (int n = 0; n < 4; ++n)
    prices.row()
        .field("Espécie", panPrice_Name[n])
        .field("Margem (%)", txtGainPerc[n])
        .field("Preço (R$)", panSellPrice[n]);
  ui::Placement(fraImpostos)
      .row()
      .field("%PIS Alíquota:", txtAliquota_PIS)
      .field("%COFINS Alíquota:", txtAliquota_COFINS)
      .field("%IPI Alíquota:", txtAliquota_IPI)
      .done()
      .row()
      .field("%ICMS Alíquota Interna:", txtAliquota_ICMS)
      .field("%ICMS Base de Cálculo:", txtBase_ICMS);
  ui::Placement(tabs, page).wide(fraCusto).wide(fraPrecos).wide(fraImpostos);
}

void ComposedProductForm::wire_shared() {
  txtGastosGerais.LostFocus = [this] { price_box_LostFocus(txtGastosGerais); };
  // box refers to an element of the member array, so capturing it by reference stays valid after
  // the loop, for as long as the form lives.
  for (ui::TextBox& box : txtGainPerc) box.LostFocus = [this, &box] { price_box_LostFocus(box); };
  cmdAddPrc.Click = [this] { cmdAddPrc_Click(); };
  cmdAddInf.Click = [this] { cmdAddInf_Click(); };
  cmdAlterPrc.Click = [this] { cmdAlterPrc_Click(); };
  cmdAlterInf.Click = [this] { cmdAlterInf_Click(); };
  cmdRemovePrc.Click = [this] {
    if (ui::ListItem* row = lvwCust_Price.SelectedItem()) lvwCust_Price.RemoveItem(row->Index());
  };
  cmdRemoveInf.Click = [this] {
    if (ui::ListItem* row = lvwCusp.SelectedItem()) lvwCusp.RemoveItem(row->Index());
  };
  // Editing a code invalidates the customer name shown beside it. Code that sets both must
  // therefore set the code first and the name second.
  txtCupr_Code.Change = [this] { panCupr_Desc.SetCaption(""); };
  txtCusp_Code.Change = [this] { panCusp_Desc.SetCaption(""); };
}

// Fills the lists both for creating and altering, and returns them so the caller can use the rest.
// It only appends, so a second call on the same form would repeat the entries.
Lists ComposedProductForm::load_shared() {
  for (int n = 0; n < 4; ++n) {
    // Names are numbered from 1 while the array starts at 0: n = 2 reads PRICE_3_NAME and, if that
    // is blank, shows "NÃO NOMEADO-3".
    std::string name =
        vb::Trim(Marn_Generic::GetSetting("PRICE_" + std::to_string(n + 1) + "_NAME"));
    if (name.empty()) name = "NÃO NOMEADO-" + std::to_string(n + 1);
    panPrice_Name[n].SetCaption(name);
  }
  const Lists l = lists(Session().Connection());
  fill(cboPadrao, l.code_patterns);
  // The placeholder takes position 0, so real types start at 1. fill_product_page searches from 1
  // and gather_shared treats 0 as no type.
  cboTipoProduto.AddItem("<NÃO CLASSIFICADO>");
  fill(cboTipoProduto, l.product_types);
  cboTipoProduto.SetListIndex(0);
  fill(cboSituacao_Trib_A, l.origins);
  fill(cboSituacao_Trib_B, l.situations);
  fill(cboCST_PIS, l.pis);
  fill(cboCST_COFINS, l.cofins);
  cboCST_IPI.AddItem(kNoIpi);
  fill(cboCST_IPI, l.ipi);
  cboCST_IPI.SetListIndex(0);
  sucess_ = false;
  current_key_.clear();
  return l;
}

void ComposedProductForm::clear_shared() {
  sucess_ = false;
  current_key_.clear();
  sheet_.clear();
  for (ui::TextBox* t :
       {&txtGastosGerais, &txtFal3_Code, &txtDesc, &txtAlia, &txtFisc_Clas, &txtUnit})
    t->SetText("");
  for (ui::Label* l : {&panFal3_Desc, &panClas_Desc, &panUnit_Desc}) l->SetCaption("");
  // -1 means nothing chosen, for the IPI list too, whose placeholder must then be picked
  // explicitly where product_page_passes checks the tax situations.
  for (ui::ComboBox* c :
       {&cboSituacao_Trib_A, &cboSituacao_Trib_B, &cboCST_PIS, &cboCST_COFINS, &cboCST_IPI})
    c->SetListIndex(-1);
  // A new product starts without the customers of one viewed before.
  lvwCust_Price.ClearItems();
  lvwCusp.ClearItems();
}

// Stops at the first failing field with one message, so the order of the tests is the order in
// which the user is led through the page. The family is judged by its description, not by its
// code.
bool ComposedProductForm::product_page_passes(bool tax_situations) {
  if (vb::Trim(panFal3_Desc.Caption()).empty()) {
    warn("Selecione uma família para classificar o produto!", &txtFal3_Code);
    return false;
  }
  if (vb::Trim(txtDesc.Text()).empty()) {
    warn("Preencha corretamente a Descrição do Produto!", &txtDesc);
    return false;
  }
  if (vb::Trim(txtAlia.Text()).empty()) {
    warn("Preencha corretamente o Apelido do Produto!", &txtAlia);
    return false;
  }
  if (vb::Trim(txtFisc_Clas.Text()).empty()) {
    warn("Digite ou selecione uma classificaçãpo fiscal", &txtFisc_Clas);
    return false;
  }
  if (vb::Trim(txtUnit.Text()).empty()) {
    warn("Digite ou selecione uma unidade de medida", &txtUnit);
    return false;
  }
  // The schema gives a new product its code; an altered product keeps its code, so a sheet
  // whose schema is no longer listed can still be altered.
  if (modo_ == 1 && cboPadrao.ListIndex() < 0) {
    warn("Seleciona um esquema de código primeiro!", &cboPadrao);
    return false;
  }
  // Callers that do not need the tax situations stop here; otherwise each of the five lists must
  // have a chosen entry.
  if (!tax_situations) return true;
  struct Situation {
    const ui::ComboBox& list;
    const char* message;
  };
  for (const Situation& s :
       {Situation{cboSituacao_Trib_A, "Informe corretamente a CST Origem do produto."},
        Situation{cboSituacao_Trib_B, "Informe corretamente a CST do ICMS."},
        Situation{cboCST_IPI, "Informe corretamente a CST do IPI."},
        Situation{cboCST_PIS, "Informe corretamente a CST do PIS."},
        Situation{cboCST_COFINS, "Informe corretamente a CST do COFINS."}}) {
    if (s.list.ListIndex() < 0) {
      warn(s.message);
      return false;
    }
  }
  return true;
}

// Puts a stored product into the controls, matching list entries by the leading characters of
// their text: 5 for the type, 1 for the origin, 2 for the other tax codes. An unmatched type or
// IPI code falls back to the placeholder at 0, while the other lists are left with nothing chosen.
void ComposedProductForm::fill_product_page(const ProductFields& f) {
  const int type = f.type.empty() ? -1 : entry_of(cboTipoProduto, f.type, 5, 1);
  cboTipoProduto.SetListIndex(type < 0 ? 0 : type);
  txtFal3_Code.SetText(f.family.size() > 2 ? f.family.substr(2) : "");
  panFal3_Desc.SetCaption(f.family_description);
  txtDesc.SetText(f.description);
  txtAlia.SetText(f.alias);
  txtFisc_Clas.SetText(f.fiscal_class);
  panClas_Desc.SetCaption(f.fiscal_description);
  txtUnit.SetText(f.unit);
  panUnit_Desc.SetCaption(f.unit_description);
  cboSituacao_Trib_A.SetListIndex(entry_of(cboSituacao_Trib_A, f.origin, 1));
  cboSituacao_Trib_B.SetListIndex(entry_of(cboSituacao_Trib_B, f.situation, 2));
  cboCST_PIS.SetListIndex(entry_of(cboCST_PIS, f.pis, 2));
  cboCST_COFINS.SetListIndex(entry_of(cboCST_COFINS, f.cofins, 2));
  const int ipi = entry_of(cboCST_IPI, f.ipi, 2, 1);
  cboCST_IPI.SetListIndex(ipi < 0 ? 0 : ipi);
  txtAliquota_ICMS.SetText(plain(f.icms));
  txtBase_ICMS.SetText(plain(f.icms_base));
  txtAliquota_IPI.SetText(plain(f.ipi_rate));
  txtAliquota_PIS.SetText(plain(f.pis_rate));
  txtAliquota_COFINS.SetText(plain(f.cofins_rate));
  for (int n = 0; n < 4; ++n) txtGainPerc[n].SetText(plain(f.gain[n]));
}

// An entry matches when the company code plus the first three characters of its text equal the
// key: company "01" and an entry starting "ABC" match "01ABC". Without a match nothing stays
// chosen.
void ComposedProductForm::choose_pattern(const std::string& pattern_key) {
  cboPadrao.SetListIndex(-1);
  for (int i = 0; i < cboPadrao.ListCount(); ++i)
    if (Session().CompanyCode + vb::Left(cboPadrao.List(i), 3) == pattern_key)
      return cboPadrao.SetListIndex(i);
}

// Copies the controls into c. Prices and final cost are read from the captions, so
// CalculaPrecosVenda must have run after the last change to a cost or margin. Customer rows are
// appended, so c should arrive with both lists empty.
void ComposedProductForm::gather_shared(Confection& c) {
  c.creating = modo_ == 1;
  c.product = product_;
  c.sheet = sheet_;
  c.pattern = key_of(cboPadrao);
  c.memo = txtMemo.Text();
  c.expenses = money_of_text(txtGastosGerais.Text());
  c.type = cboTipoProduto.ListIndex() > 0 ? vb::Left(entry_text(cboTipoProduto), 5) : std::string();
  c.family = txtFal3_Code.Text();
  c.description = txtDesc.Text();
  c.alias = txtAlia.Text();
  c.unit = txtUnit.Text();
  c.fiscal_class = txtFisc_Clas.Text();
  c.origin = entry_text(cboSituacao_Trib_A);
  c.situation = entry_text(cboSituacao_Trib_B);
  c.pis = entry_text(cboCST_PIS);
  c.cofins = entry_text(cboCST_COFINS);
  c.ipi = cboCST_IPI.ListIndex() > 0 ? entry_text(cboCST_IPI) : std::string();
  c.icms = number_of(txtAliquota_ICMS.Text());
  c.icms_base = number_of(txtBase_ICMS.Text());
  c.ipi_rate = number_of(txtAliquota_IPI.Text());
  c.pis_rate = number_of(txtAliquota_PIS.Text());
  c.cofins_rate = number_of(txtAliquota_COFINS.Text());
  for (int n = 0; n < 4; ++n) {
    c.gain[n] = number_of(txtGainPerc[n].Text());
    c.price[n] = money_of_text(panSellPrice[n].Caption());
  }
  c.final_cost = money_of_text(panCustoFinal.Caption());
  for (int i = 1; i <= lvwCust_Price.ItemCount(); ++i) {
    const ui::ListItem& row = lvwCust_Price.Item(i);
    // The order follows the hidden key columns of the lists: the customer key is column 2 for
    // prices and column 3 for references.
    c.prices.push_back({row.SubItems(2), row.Text(), money_of_text(row.SubItems(1))});
  }
  for (int i = 1; i <= lvwCusp.ItemCount(); ++i) {
    const ui::ListItem& row = lvwCusp.Item(i);
    c.references.push_back({row.SubItems(3), row.Text(), row.SubItems(1), row.SubItems(2)});
  }
}

// Returns true only when the data was stored, with the sheet's key left in current_key_. Both
// result fields are reset first, so a refusal or failure cannot leave the key of an earlier save
// behind.
bool ComposedProductForm::save_checked(const Confection& c) {
  sucess_ = false;
  current_key_.clear();
  // Rights are looked up under this form's name, so they can differ between forms built on this
  // class. Creating needs Inclusao and altering needs Edicao.
  const security::FormRights rights = Cls_Security().rights_on_form(Name(), Session().UserKey);
  if (c.creating ? !rights.Inclusao : !rights.Edicao) {
    warn(c.creating ? "Você não tem permissão para incluir produtos nesta janela."
                    : "Você não tem permissão para alterar produtos nesta janela.");
    return false;
  }
  SaveResult r;
  {
    // The enclosing block ends the life of busy with the save itself, before any of the outcome
    // messages below is shown.
    ui::BusyPointer busy;
    try {
      r = save(Session().Connection(), c);
    } catch (const std::exception&) {
      Marn_Generic::HandleError(false, true, Name() + ".VoqSave()");
      return false;
    }
  }
  switch (r.outcome) {
    case SaveOutcome::Saved:
      current_key_ = r.sheet;
      sucess_ = true;
      return true;
    case SaveOutcome::NoFreeCode:
      warn(
          "Não foi possível encontrar um código válido para este produto! Tente novamente e, "
          "se não obtiver sucesso, contacte o suporte técnico.");
      return false;
    case SaveOutcome::NoBase:
      warn("É necessário definir um Produto Base antes de prosseguir!");
      return false;
    case SaveOutcome::Missing:
      warn("O produto em alteração não existe mais.");
      return false;
    case SaveOutcome::Changed:
      warn(
          "Este produto foi alterado em outra estação enquanto era editado. Carregue-o "
          "novamente antes de salvar.");
      return false;
  }
  // Each listed outcome returns above, so this line is reached only for a value outside them.
  return false;
}

// The final cost is base plus items plus general expenses: 10, 25 and 5 give 40. Each of the four
// sale prices comes from that cost and its own margin.
void ComposedProductForm::CalculaPrecosVenda() {
  const vb::Currency final_cost =
      base_cost() + money_of_text(panCustoItens1.Caption()) + money_of_text(txtGastosGerais.Text());
  panCustoFinal.SetCaption(standard(final_cost.to_double()));
  // The cost is read back from the caption, so the prices rest on the amount the user sees,
  // including whatever rounding standard() applied.
  const vb::Currency shown = money_of_text(panCustoFinal.Caption());
  for (int n = 0; n < 4; ++n)
    panSellPrice[n].SetCaption(plain(sale_price(shown, number_of(txtGainPerc[n].Text()))));
  // The margins are reformatted last; the prices above were worked out from their text as it
  // stood.
  for (ui::TextBox& box : txtGainPerc) box.SetText(standard(number_of(box.Text())));
}

// A blank box becomes zero and a number is put in the standard format, then all prices are
// refreshed. Text that is not a number gets the focus back and leaves the prices unchanged.
void ComposedProductForm::price_box_LostFocus(ui::TextBox& box) {
  if (vb::Trim(box.Text()).empty()) {
    box.SetText(standard(0));
  } else if (!is_number(box.Text())) {
    Voq_Proc::SafeSetFocus(&box);
    return;
  } else {
    box.SetText(standard(number_of(box.Text())));
  }
  CalculaPrecosVenda();
}

void ComposedProductForm::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  ui::Control* active = ActiveControl();
  if (!active) return;
  if (KeyCode == ui::vbKeyReturn || KeyCode == ui::vbKeyF3) {
    // Setting the code to 0 swallows the key once look_up has handled it. In other fields look_up
    // returns false and the key keeps its usual effect.
    if (look_up(active, KeyCode == ui::vbKeyF3)) KeyCode = 0;
  }
}

// Enter resolves the code typed and F3 opens a search where the field has one. The result says
// whether the field belongs to this function, not whether anything was found, so a cancelled
// search also returns true and leaves the field untouched.
bool ComposedProductForm::look_up(ui::Control* field, bool search) {
  db::Connection& conn = Session().Connection();
  for (auto [code, alias] :
       {std::pair{&txtCupr_Code, &panCupr_Desc}, std::pair{&txtCusp_Code, &panCusp_Desc}}) {
    if (field != code) continue;
    if (search) {
      Cls_Search_Customer customers;
      if (!customers.ShowSearch(false)) return true;
      const std::string key = customers.CustomerKey();
      code->SetText(key.size() > 2 ? key.substr(2) : key);
    } else if (!vb::Trim(code->Text()).empty()) {
      // Pads short codes with zeros, so "123" becomes "000123" before the company code is put in
      // front. A blank code is not padded.
      code->SetText(Voq_Proc::ZeroFill(code->Text(), 6));
    }
    const std::optional<std::string> found =
        customer_alias(conn, Session().CompanyCode + vb::Trim(code->Text()));
    // Follows the change of the code, whose handler blanks this name. The warning for an unknown
    // customer is given only for a typed code, not after a search.
    alias->SetCaption(found.value_or(""));
    if (!found && !search) warn("Cliente não encontrado!", code);
    return true;
  }
  struct Field {
    ui::TextBox* code;
    ui::Label* description;
    Register what;
  };
  const Field fields[] = {{&txtFal3_Code, &panFal3_Desc, Register::Family},
                          {&txtFisc_Clas, &panClas_Desc, Register::FiscalClass},
                          {&txtUnit, &panUnit_Desc, Register::Unit}};
  for (const Field& f : fields) {
    if (field != f.code) continue;
    // Only the family has a search window; F3 on the fiscal class or the unit does the same as
    // Enter and refreshes the description from the code.
    if (search && f.what == Register::Family) {
      Cls_Search_Family family;
      if (!family.ShowSearch(3)) return true;
      const std::string key = family.FamilyKey();
      f.code->SetText(key.size() > 2 ? key.substr(2) : key);
    }
    f.description->SetCaption(describe(conn, f.what, f.code->Text()));
    return true;
  }
  return false;
}

}  // namespace production::confection
