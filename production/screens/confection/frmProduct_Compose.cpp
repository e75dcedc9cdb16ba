/*
 * Lays out and drives the wizard that makes a product out of a base product and a list of items.
 * The shared form supplies the start, product, price and customer pages; here come the base and
 * composition pages, the technical description and the rules for moving on. Going forward, the
 * base page is checked, then the composition, and the product page receives defaults from the base
 * product before it is shown. The last page ends in a check and a confirmed save. Fields, captions
 * and a few loaded keys hold the state between pages, so LimpaCampos has to reset them together.
 */
#include "production/screens/confection/frmProduct_Compose.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/confection/confection_text.h"
#include "production/screens/confection/compose_controls.h"
#include "security/rights/Cls_Security.h"

namespace production::confection {

namespace {

constexpr const char* kForm = "frmProduct_Compose";
constexpr const char* kNoIpi = "<ITEM NÃO SUJEITO AO IPI>";

// The key is set through NewIndex, the place of the entry just added, so text and key stay paired
// even if the list sorts its entries.
void fill(ui::ComboBox& combo, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    combo.AddItem(e.text);
    combo.SetItemKey(combo.NewIndex(), e.key);
  }
}

}  // namespace

// Six pages after the start page make seven tabs, 0 to 6. The shared form derives the product page
// as 6 - 3 = 3 and numbers the start page 6 + 2 = 8, although its controls lie on tab 0.
frmProduct_Compose::frmProduct_Compose() : ComposedProductForm(kForm, "Confeccionado", 6) {
  SetCaption("CONFECÇÃO de Produtos");
  layout();
  wire();
}

void frmProduct_Compose::layout() {
  static constexpr const char* kTabs[] = {
      "Início ",          "Base",      "Composição",  "Dados do &Produto",
      "&Custos e Preços", "&Clientes", "&Observações"};
  for (int i = 0; i < 7; ++i) tabWizard.SetTabCaption(i, kTabs[i]);
  // The order of these columns is relied on elsewhere: cmdLocalizar_Click fills them and
  // load_chosen reads them by position. The three of width 0 carry keys the user does not see.
  lvwProduct.AddColumn(-1, "", "Código", 1800);
  lvwProduct.AddColumn(-1, "", "Produto", 5000);
  lvwProduct.AddColumn(-1, "", "Prod_Prmo_Fkey", 0);
  lvwProduct.AddColumn(-1, "", "ANTIGO_Prod_Prco_Fkey", 0);
  lvwProduct.AddColumn(-1, "", "Prod_Pkey", 0);
  layout_start_page(tabWizard, 0);

  lblAjudaBase.SetCaption(
      "Informe o produto base da confecção (F3 pesquisa), suas medidas e o tipo de emenda.");
  txtComprimento_Emenda.SetLocked(true);
  ui::Placement(fraQuantitativos)
      .row()
      .field(lblQtdeBase, txtQtdeBase)
      .field(panQtdeBase)
      .done()
      .row()
      .field(lblComprimento, txtComprimento)
      .field(panComprimento)
      .done()
      .row()
      .field(lblEmenda, txtComprimento_Emenda)
      .field(panComprimento_Emenda)
      .done()
      .row()
      .field(lblLargura, txtLargura)
      .field(panLargura)
      .done()
      .row()
      .field("em", panUnit_BaseCode)
      .field(panUnit_BaseDesc)
      .done()
      .field("Tipo de Emenda:", cboTipo_Emenda)
      .field(panTipo_Emenda);
  ui::Placement(fraCustoBase)
      .row()
      .field("Qtde Total", panQtdeTotal)
      .field("Custo Unitário", panCustoBaseUnitario)
      .field("Custo Base", panCustoBase0);
  ui::Placement(tabWizard, 1)
      .wide(lblAjudaBase)
      .row()
      .field("Produto Base", txtProd_Code_Base)
      .field(panProd_Desc_Base0)
      .done()
      .wide(fraQuantitativos)
      .wide(fraCustoBase);
  layout_items();
  layout_product_page(tabWizard, 3,
                      "O código do novo produto é dado pelo padrão de código escolhido quando a "
                      "confecção é finalizada.");
  // The base cost has one label per page that shows it: panCustoBase0 on the base page, 1 on the
  // composition and 2 here. The last is also the one base_cost reads.
  layout_prices_page(tabWizard, 4, &panCustoBase2);
  layout_customers_page(tabWizard, 5);

  txtDescricao_Tecnica_Pt.SetMultiLine(true);
  txtDescricao_Tecnica_Pt.SetFontName("Courier New");
  txtDescricao_Tecnica_Pt.SetMaxLength(4000);
  ui::Placement(fraMemo).wide(txtMemo);
  ui::Placement(fraDescricaoTecnica).wide(txtDescricao_Tecnica_Pt);
  ui::Placement(tabWizard, 6).wide(fraMemo).wide(fraDescricaoTecnica);

  ui::Placement(*this).wide(tabWizard).buttons({cmdBack, cmdForw, cmdCancelar});
}

void frmProduct_Compose::layout_items() {
  struct Column {
    const char* header;
    int width;
    int alignment;
  };
  // The last column has width 0 and keeps the item's product key in the row, out of the user's
  // sight.
  static constexpr Column kColumns[] = {{"Produto", 4419, ui::lvwColumnLeft},
                                        {"Orientação", 1852, ui::lvwColumnCenter},
                                        {"¢¢", 1085, ui::lvwColumnRight},
                                        {"Qtde", 1614, ui::lvwColumnRight},
                                        {"Tamanho [m]", 2117, ui::lvwColumnRight},
                                        {"Custo Unitário", 2540, ui::lvwColumnLeft},
                                        {"Saldo Disponivel", 2540, ui::lvwColumnLeft},
                                        {"Custo Total", 1983, ui::lvwColumnRight},
                                        {"Observacao", 2540, ui::lvwColumnLeft},
                                        {"prod_pkey", 0, ui::lvwColumnLeft}};
  for (const Column& c : kColumns) lvwItens.AddColumn(-1, "", c.header, c.width, c.alignment);
  lvwItens.SetFullRowSelect(true);
  ui::Placement(fraOrientacao)
      .row()
      .field(optComprimento)
      .field(optLargura)
      .field(optNenhuma)
      .done()
      .row()
      .field(chkCentro)
      .field("[m]", txtCentro);
  ui::Placement(fraQtde)
      .row()
      .field("Quantidade", txtQtde)
      .field(panQtde)
      .field(panTamanho, txtTamanho)
      .done()
      .row()
      .field("Custo Unitário", txtCustoUnitario)
      .field("Total", panCustoTotal)
      .done()
      .field("Observação", txtObservacao);
  ui::Placement(tabWizard, 2)
      .row()
      .field("Produto Base", panProd_Desc_Base1)
      .field("Custo Base", panCustoBase1)
      .done()
      .row()
      .field("Produto Filho", txtProd_Code)
      .field(panProd_Desc)
      .done()
      .wide(fraOrientacao)
      .wide(fraQtde)
      .buttons({cmdAdd, cmdUpdate, cmdRemove})
      .wide(lvwItens)
      .row()
      .field(lblQtde)
      .field("Custo Itens", panCustoItens0);
}

void frmProduct_Compose::wire() {
  wire_start_page();
  cmdLocalizar.Click = [this] { cmdLocalizar_Click(); };
  txtDescricao.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyReturn) cmdLocalizar_Click();
  };
  cboTipo_Emenda.Click = [this] { cboTipo_Emenda_Click(); };
  txtProd_Code_Base.Change = [this] { txtProd_Code_Base_Change(); };
  txtProd_Code.Change = [this] { txtProd_Code_Change(); };
  // `box` is captured by value because it changes with each turn of the loop and is gone after it;
  // the controls it points to are members and live as long as the form.
  for (ui::TextBox* box : {&txtQtdeBase, &txtComprimento, &txtLargura})
    box->LostFocus = [this, box] { base_box_LostFocus(*box); };
  for (ui::TextBox* box : {&txtQtde, &txtTamanho, &txtCustoUnitario})
    box->LostFocus = [this, box] { item_box_LostFocus(*box); };
  txtCentro.LostFocus = [this] { txtCentro_LostFocus(); };
  chkCentro.Click = [this] { chkCentro_Click(); };
  optComprimento.Click = [this] { orientation_Click('C'); };
  optLargura.Click = [this] { orientation_Click('L'); };
  optNenhuma.Click = [this] { orientation_Click('N'); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdUpdate.Click = [this] { cmdUpdate_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  wire_shared();
}

void frmProduct_Compose::Form_Load() {
  ui::BusyPointer busy;
  Voq_Proc::CenterForm(*this);
  // load_shared fills the shared pages' lists and hands back what it read, so the splice types
  // need no second read here.
  const Lists l = load_shared();
  fill(cboTipo_Emenda, l.splices);
  prbc_pkey_.clear();
  // Design state of the composition page: nothing of an item until its product is found.
  fraOrientacao.SetVisible(false);
  fraQtde.SetVisible(false);
  txtTamanho.SetVisible(false);
  panTamanho.SetVisible(false);
  panQtde.SetVisible(false);
  // The measures of the base start hidden as well. base_page_passes demands a width or a length
  // only while its box is visible, so a hidden one never holds the user back.
  txtQtdeBase.SetVisible(false);
  panComprimento.SetVisible(false);
  panComprimento_Emenda.SetVisible(false);
  panLargura.SetVisible(false);
  start_page_ready();
  Marn_Generic::EndWork();
}

// Columns 2, 3 and 4 are the sheet, the older key and the product, as cmdLocalizar_Click stored
// them. The product is kept as the one being altered, and the other two tell VoqLoad what to read.
void frmProduct_Compose::load_chosen(const ui::ListItem& row) {
  product_ = row.SubItems(4);
  VoqLoad(row.SubItems(2), row.SubItems(3));
}

ui::Control& frmProduct_Compose::first_field() { return txtProd_Code_Base; }

// Serves pages 1 and 2 only; from the product page on, the shared form takes over. Page 1 returns
// early, so what follows its block is for the composition page.
void frmProduct_Compose::forward_own_page() {
  if (page_ == 1) {
    if (!base_page_passes()) return;
    ShowPage(2);
    Voq_Proc::SafeSetFocus(&txtProd_Code);
    return;
  }
  // A line taken back for alteration is not in the list at this moment; going on would leave it
  // out of the composition.
  if (line_taken_back_) {
    warn("Insira novamente na lista o item em alteração antes de prosseguir!", &cmdAdd);
    return;
  }
  product_page_defaults();
  show_product_page();
}

// The manufacturer setting is checked first since nothing typed on the page can mend it. Each
// later refusal puts the focus on the field at fault, and the first one found ends the check.
bool frmProduct_Compose::base_page_passes() {
  db::Connection& conn = Session().Connection();
  const std::string factory = Marn_Generic::GetSetting("PRODUCT_MOUNT_FACTORY");
  if (vb::Trim(factory).empty() || !factory_exists(conn, factory)) {
    warn(
        "Não existe nenhum fabricante parametrizado para o produto a ser confeccionado! "
        "Configure antes de utilizar este recurso.");
    return false;
  }
  // The description, not the typed code, shows that a product was found.
  if (panProd_Desc_Base0.Caption().empty()) {
    warn("É necessário definir um Produto Base antes de prosseguir!", &txtProd_Code_Base);
    return false;
  }
  if (txtLargura.Visible() && number_of(txtLargura.Text()) <= 0) {
    warn("É necessário definir uma Largura antes de prosseguir!", &txtLargura);
    return false;
  }
  if (txtComprimento.Visible() && number_of(txtComprimento.Text()) <= 0) {
    warn("É necessário definir um Comprimento antes de prosseguir!", &txtComprimento);
    return false;
  }
  // A disabled list means no splice is to be chosen; an enabled one with index -1 has no choice
  // yet.
  if (cboTipo_Emenda.Enabled() && cboTipo_Emenda.ListIndex() < 0) {
    warn("É necessário definir o Tipo de Emenda antes de prosseguir!", &cboTipo_Emenda);
    return false;
  }
  return true;
}

// Proposes the product page's data from the base product. Each value is set only where the page
// has none, so what the user entered or a loaded product brought survives going back and forth.
// Nothing is proposed when the base code finds no product.
void frmProduct_Compose::product_page_defaults() {
  db::Connection& conn = Session().Connection();
  const std::optional<ProductInfo> base = product_by_code(conn, txtProd_Code_Base.Text());
  if (!base) return;
  if (txtDesc.Text().empty()) {
    std::string desc = base->description;
    // The splice's abbreviation follows the base description: "LONA" with "VC" gives "LONA VC".
    // The "0" before the key lets std::stol read an empty key as 0 instead of throwing, and leaves
    // "12" as 12.
    if (cboTipo_Emenda.ListIndex() >= 0)
      if (std::optional<Splice> s = splice(conn, std::stol("0" + key_of(cboTipo_Emenda))))
        desc += " " + s->abbreviation;
    txtDesc.SetText(desc);
  }
  // The test is on the description, so a code with no description beside it is replaced too. The
  // family loses its first two characters, "01123" becoming "123", and look_up then resolves the
  // code as Enter in the field would.
  if (panFal3_Desc.Caption().empty()) {
    txtFal3_Code.SetText(base->family.size() > 2 ? base->family.substr(2) : "");
    look_up(&txtFal3_Code, false);
  }
  if (panClas_Desc.Caption().empty()) {
    txtFisc_Clas.SetText(base->fiscal_class);
    look_up(&txtFisc_Clas, false);
  }
  if (panUnit_Desc.Caption().empty()) {
    txtUnit.SetText("PC");
    look_up(&txtUnit, false);
  }
  if (cboSituacao_Trib_A.ListIndex() < 0)
    cboSituacao_Trib_A.SetListIndex(entry_of(cboSituacao_Trib_A, base->origin, 1));
  if (cboSituacao_Trib_B.ListIndex() < 0)
    cboSituacao_Trib_B.SetListIndex(entry_of(cboSituacao_Trib_B, base->situation, 2));
  if (cboCST_PIS.ListIndex() < 0) cboCST_PIS.SetListIndex(entry_of(cboCST_PIS, base->pis, 2));
  if (cboCST_COFINS.ListIndex() < 0)
    cboCST_COFINS.SetListIndex(entry_of(cboCST_COFINS, base->cofins, 2));
  // Unlike the lists above, the first entry counts here as not chosen, hence <= 0. If the base's
  // situation is not listed, the choice goes back to entry 0, so this list is not left without
  // one.
  if (cboCST_IPI.ListIndex() <= 0) {
    const int ipi = entry_of(cboCST_IPI, base->ipi, 2, 1);
    cboCST_IPI.SetListIndex(ipi < 0 ? 0 : ipi);
  }
}

// Demands a technical description only when the base product's manufacturer is among those of the
// setting. An unknown base, a base without manufacturer or a description already written passes at
// once.
bool frmProduct_Compose::notes_page_passes() {
  db::Connection& conn = Session().Connection();
  const std::optional<ProductInfo> base = product_by_code(conn, txtProd_Code_Base.Text());
  const std::string factory = base ? base->factory : std::string();
  if (factory.empty() || !vb::Trim(txtDescricao_Tecnica_Pt.Text()).empty()) return true;
  // The setting lists manufacturer keys, each followed by "|"; only a whole key counts.
  const std::string listed = Marn_Generic::GetSetting("CONFEC_DESC_TECN_OBRIG_FACT");
  // With "0112|0145|" the pieces are "0112", "0145" and an empty one after the last bar. The empty
  // piece cannot match, because an empty manufacturer has already returned above.
  for (const std::string& key : vb::Split(listed, "|")) {
    if (vb::Trim(key) == factory) {
      warn("Preencha corretamente a Descrição Técnica do Produto!", &txtDescricao_Tecnica_Pt);
      return false;
    }
  }
  return true;
}

// The check stands before the question, so the user does not confirm a save that would then be
// refused.
void frmProduct_Compose::finish() {
  if (!notes_page_passes()) return;
  confirm_and_save("Confirma a confecção do produto especificado, conforme configuração apontada ?",
                   "Não foi possível confeccionar o produto devido a erros internos!");
}

void frmProduct_Compose::cmdLocalizar_Click() {
  ui::BusyPointer busy;
  // The code option decides whether the text is searched as a code; otherwise it is taken as a
  // description.
  const std::vector<Found> found =
      search(Session().Connection(), txtDescricao.Text(), optCodigo.Value());
  // Cleared only after the search has returned, so the earlier rows stay if it throws.
  lvwProduct.ClearItems();
  for (const Found& f : found) {
    ui::ListItem& row = lvwProduct.AddItem(-1, "", f.code);
    row.SetSubItems(1, (f.legacy ? "[ANTIGO]" : "") + f.description);
    row.SetSubItems(2, f.sheet);
    row.SetSubItems(3, f.older);
    row.SetSubItems(4, f.product);
  }
  show_found();
}

// Brings the wizard to the state of a new product: shared pages first, then this form's keys,
// fields and list, then the proposed rates and gains. The totals and prices are worked out again
// once their inputs are reset.
void frmProduct_Compose::LimpaCampos() {
  clear_shared();
  // Keys of a sheet loaded earlier must go with its fields, or they would linger in the new
  // product.
  prbc_pkey_.clear();
  older_.clear();
  pattern_key_.clear();
  // Left true, it would stop forward_own_page on the composition page over a line that no longer
  // exists.
  line_taken_back_ = false;
  for (ui::TextBox* t : {&txtProd_Code_Base, &txtLargura, &txtComprimento, &txtObservacao})
    t->SetText("");
  for (ui::Label* l :
       {&panProd_Desc_Base0, &panProd_Desc_Base1, &panUnit_BaseCode, &panUnit_BaseDesc,
        &panCustoBase0, &panCustoBase1, &panCustoBase2, &panCustoBaseUnitario})
    l->SetCaption("");
  lvwItens.ClearItems();
  // Has to follow ClearItems, so that the totals are those of the empty list and not of the former
  // items.
  AtualizaTotalItens();
  txtAliquota_ICMS.SetText(plain(18.0));
  txtBase_ICMS.SetText(plain(100.0));
  txtAliquota_IPI.SetText(plain(10.0));
  txtAliquota_PIS.SetText(plain(0.65));
  txtAliquota_COFINS.SetText(plain(3.0));
  // Written as the user would type them, with a decimal comma, one for each of the four price
  // lists in order.
  static constexpr const char* kGains[] = {"100,00", "85,00", "75,00", "0,00"};
  for (int n = 0; n < 4; ++n) txtGainPerc[n].SetText(kGains[n]);
  CalculaPrecosVenda();
  CalculaCustoBase();
}

// Read back from the caption on the prices page, so the final cost uses the amount as shown there.
// Whatever changes the base cost must update that label before the prices are worked out.
vb::Currency frmProduct_Compose::base_cost() { return money_of_text(panCustoBase2.Caption()); }

// Unloading first makes sure that get gives a fresh form and not one left open with old data. The
// mode, 1 for a new product, is set before ShowModal, which returns only when the form closes; the
// form is then unloaded again.
void show_confection() {
  Forms().unload<frmProduct_Compose>();
  frmProduct_Compose& f = Forms().get<frmProduct_Compose>();
  f.SetModo(1);
  f.ShowModal();
  Forms().unload<frmProduct_Compose>();
}

}  // namespace production::confection
