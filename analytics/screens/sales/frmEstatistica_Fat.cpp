/*
 * Builds the sellers' information window and handles its start-up, tab changes, keyboard entry and
 * filter clearing. The constructor creates the billing page, sets up toolbars and list columns,
 * attaches the handlers and lays out the tabs; Form_Load then decides the seller scope, which the
 * seller combos need, and applies the user's rights last. The option buttons are the state shared
 * by the product filters: typing in a filter box selects its option, and F3 and Enter read the
 * options to choose between a product and a manufacturer lookup. What is found that way goes
 * through add_pick into cboProd, under its record key.
 */
#include "analytics/screens/sales/frmEstatistica_Fat.h"

#include "analytics/screens/sales/frmCustomer_Analise_VendasFat.h"
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"
#include "analytics/screens/sales/list_cells.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

// Serves both as the form's name and as the form argument of has_right, so a change here also
// changes which rights are asked for.
constexpr const char* kForm = "frmEstatistica_Fat";
constexpr int kEnter = 13;
constexpr int kF3 = 114;
// Longest text of a pick list entry, in characters. The record key is stored apart from the text,
// so cutting a long description loses nothing the search needs.
constexpr long kEntryWidth = 150;

using cells::columns;
constexpr int L = ui::lvwColumnLeft;
constexpr int R = ui::lvwColumnRight;
constexpr int C = ui::lvwColumnCenter;

}  // namespace

frmEstatistica_Fat::frmEstatistica_Fat() : ui::Form(kForm) {
  SetCaption("Central de Informações e Consultas");
  // Lets the form see key presses before the focused control does; Form_KeyDown depends on it to
  // catch F3 and Enter in the product boxes.
  SetKeyPreview(true);
  tabAnalise.SetTabCaption(kTabProduto, "Por &Produto");
  tabAnalise.SetTabCaption(kTabCliente, "Por &Cliente");
  tabAnalise.SetTabCaption(kTabOrcamentos, "&Orçamentos");
  tabAnalise.SetTabCaption(kTabFaturamento, "&Faturamento");
  tabAnalise.SetTabCaption(kTabEquipamentos, "Equipamentos");
  cboProd.SetFontName("Courier New");
  txtProd_Code.SetMaxLength(22);
  perCustomer.SetCodeWidth(6);
  perCustomer.SetZeroFill(true);
  BillingPage::Context billing;
  billing.key = [] { return std::string(); };
  // Reads the seller when called and not now: the combo and scope_ are filled later, in Form_Load,
  // and the user can change the combo at any time.
  billing.seller = [this] { return BillingSeller(); };
  billing_ = std::make_unique<BillingPage>(this, billing, cboFat_Vendedor);
  // Hides the parent menus; their items keep the Click handlers attached below, which pass a key
  // to the toolbar menu handlers.
  for (ui::Menu* m : {&mnuProduct_Atributos, &mnuProduct_Referencia, &mnuCustomer_Atributos})
    m->SetVisible(false);
  set_up_toolbars();
  // Column positions matter, counting from 1: Form_Load retitles columns 5 to 7 and apply_rights
  // narrows column 9, so a column inserted here means changing those numbers too. The last column
  // has width 0 to keep the record key out of sight.
  columns(lvwProduct, {{"Código", 1230, L},
                       {"Descrição", 3149, L},
                       {"Fabricante", 1559, L},
                       {"UN", 450, C},
                       {"Preço 1", 950, R},
                       {"Preço 2", 950, R},
                       {"Preço 3", 950, R},
                       {"IPI", 824, R},
                       {"Custo", 930, R},
                       {"prod_pkey", 0, L}});
  columns(lvwCustomer, {{"Código", 810, L},
                        {"Nome", 4410, L},
                        {"Fantasia", 4169, L},
                        {"Telefone", 1635, C},
                        {"cust_pkey", 0, L}});

  tabAnalise.TabClick = [this](int previous) { tabAnalise_Click(previous); };
  cmdLimpar_0.Click = [this] { cmdLimpar_Click(0); };
  cmdLimpar_2.Click = [this] { cmdLimpar_Click(2); };
  cmdProduct_Refresh.Click = [this] { cmdProduct_Refresh_Click(); };
  cmdCust_Refresh.Click = [this] { cmdCust_Refresh_Click(); };
  cmdProd_Remove.Click = [this] { cmdProd_Remove_Click(); };
  optProd_Produto.Click = [this] { optProd_Produto_Click(); };
  optProd_Fabricante.Click = [this] { optProd_Fabricante_Click(); };
  // A changed code drops the old description, so the two boxes cannot disagree. Code that fills
  // both must therefore write the code first and the description second, as product_f3 does; the
  // other order could wipe the description just written.
  txtProd_Code.Change = [this] { txtProd_Desc.SetText(""); };
  // Typing in a filter box selects the option it belongs to. Emptying a box is a change too, which
  // is why cmdLimpar_Click sets its option after clearing the texts.
  txtProd_Code_Inicial.Change = [this] { optProd_Codigo.SetValue(true); };
  txtProd_Code_Final.Change = [this] { optProd_Codigo.SetValue(true); };
  txtProd_Descricao.Change = [this] { optProd_Descricao.SetValue(true); };
  txtRef_Cliente.Change = [this] { optProd_Referencia_Cliente.SetValue(true); };
  txtCust_Fantasia.Change = [this] { optCust_Fantasia.SetValue(true); };
  txtCust_Nome.Change = [this] { optCust_Nome.SetValue(true); };
  perCustomer.Search = [this](std::string& k, bool& f, int m) { perCustomer_FindItem(k, f, m); };
  tbrProduct.ButtonClick = [this](ui::ToolbarButton& b) { tbrProduct_ButtonClick(b.Key()); };
  tbrCustomer.ButtonClick = [this](ui::ToolbarButton& b) { tbrCustomer_ButtonClick(b.Key()); };
  mnuProduct_Atributos_Atributos.Click = [this] { tbrProduct_ButtonMenuClick("Atributos"); };
  mnuProduct_Atributos_Equipamentos.Click = [this] { tbrProduct_ButtonMenuClick("Equipamentos"); };
  mnuProduct_Ref_Cli.Click = [this] { tbrProduct_ButtonMenuClick("Ref_Cli"); };
  mnuProduct_Ref_For.Click = [this] { tbrProduct_ButtonMenuClick("Ref_For"); };
  mnuCustomer_Equipamentos.Click = [this] { tbrCustomer_ButtonMenuClick("Equipamentos"); };
  // A double-click takes the same path as the Vendas button, by passing that button's key to the
  // toolbar handler.
  lvwProduct.DblClick = [this] { tbrProduct_ButtonClick("Vendas"); };
  lvwCustomer.DblClick = [this] { tbrCustomer_ButtonClick("Vendas"); };

  place_product_tab();
  place_customer_tab();
  place_budget_tab();
  billing_->place(tabAnalise, kTabFaturamento);
  place_equipment_tab();
  ui::Placement(SSPanel4).wide(Label6);
  ui::Placement(*this).wide(tabAnalise).wide(SSPanel4);
  // Starts hidden; Form_Load shows it for a user without a seller scope, and otherwise
  // apply_rights decides.
  SSPanel4.SetVisible(false);
}

// The first text of a button is its key, by which apply_rights and the click handlers know it; the
// second is only the caption. They can differ: the button reading "Máscara" has the key
// "Referencia". A key changed here must be changed where it is looked up.
void frmEstatistica_Fat::set_up_toolbars() {
  auto add = [](ui::Toolbar& bar, const char* key, const char* caption,
                int style = ui::tbrDefault) { bar.AddButton(-1, key, caption, style); };
  add(tbrProduct, "Novo", "Novo");
  add(tbrProduct, "Detalhes", "Detalhes");
  add(tbrProduct, "Alterar", "Alterar");
  add(tbrProduct, "", "", ui::tbrSeparator);
  add(tbrProduct, "Custo", "Custo");
  add(tbrProduct, "Inativar", "Inativar");
  add(tbrProduct, "Atributos", "Atributos", ui::tbrDropdown);
  add(tbrProduct, "Referencia", "Máscara", ui::tbrDropdown);
  add(tbrProduct, "", "", ui::tbrSeparator);
  add(tbrProduct, "Vendas", "Vendas");
  add(tbrCustomer, "Novo", "Novo");
  add(tbrCustomer, "Detalhes", "Detalhes");
  add(tbrCustomer, "Alterar", "Alterar");
  add(tbrCustomer, "", "", ui::tbrSeparator);
  add(tbrCustomer, "Atributos", "Atributos", ui::tbrDropdown);
  add(tbrCustomer, "", "", ui::tbrSeparator);
  add(tbrCustomer, "Vendas", "Vendas");
  add(tbrCustomer, "Financeiro", "Financeiro");
}

// Fills the filter frame row by row, each option beside the box it governs, then stacks the frame,
// buttons, toolbar, list and count on the tab.
void frmEstatistica_Fat::place_product_tab() {
  ui::Placement(SSPanel1)
      .row()
      .field(optProd_Produto)
      .field(optProd_Fabricante)
      .done()
      .row()
      .field("Código", txtProd_Code)
      .field("Descrição", txtProd_Desc)
      .done()
      .row()
      .field(cboProd)
      .field(cmdProd_Remove)
      .done()
      .row()
      .field(optProd_Referencia_Cliente, txtRef_Cliente)
      .field(optProd_Descricao, txtProd_Descricao)
      .done()
      .row()
      .field(optProd_Codigo, txtProd_Code_Inicial)
      .field("até", txtProd_Code_Final)
      .field("Ordem", cboOrdemProduct);
  ui::Placement(tabAnalise, kTabProduto)
      .wide(SSPanel1)
      .buttons({cmdProduct_Refresh, cmdLimpar_2})
      .wide(tbrProduct)
      .wide(lvwProduct)
      .wide(lblProd_Qtde);
}

void frmEstatistica_Fat::place_customer_tab() {
  ui::Placement(SSPanel2)
      .row()
      .field(optCust_Cliente, perCustomer)
      .done()
      .row()
      .field(optCust_Nome, txtCust_Nome)
      .field(optCust_Fantasia, txtCust_Fantasia);
  ui::Placement(tabAnalise, kTabCliente)
      .wide(SSPanel2)
      .buttons({cmdCust_Refresh, cmdLimpar_0})
      .wide(tbrCustomer)
      .wide(lvwCustomer)
      .wide(lblCust_Qtde);
}

// ---- Start-up ----

void frmEstatistica_Fat::Form_Load() {
  tabAnalise.SetTab(kTabProduto);
  // No tab has index -1, so the check for an unchanged tab does not return early and the product
  // tab gets its starting options.
  tabAnalise_Click(-1);
  const char* const price_keys[] = {"PRICE_1_NAME", "PRICE_2_NAME", "PRICE_3_NAME"};
  for (int i = 0; i < 3; ++i) {
    // The price columns take their titles from the settings, with a numbered title when a setting
    // is blank. For i = 1, PRICE_2_NAME goes to column 6, or "Preço 2" if it is empty or only
    // spaces.
    const std::string name = vb::Trim(Marn_Generic::GetSetting(price_keys[i]));
    lvwProduct.Column(5 + i).SetText(name.empty() ? "Preço " + std::to_string(i + 1) : name);
  }
  // Must come before the combos are filled, since both lists of sellers are built from it.
  scope_ = decide_seller_scope();
  fill_sellers(cboFat_Vendedor, scope_);
  fill_sellers(cboBudget_Vendedor, scope_);
  // Leaves before apply_rights, which could make the tabs visible again. The budget and billing
  // set-up is skipped as well, as their tabs cannot be reached.
  if (scope_.none()) {
    ui::MsgBox(kNoScopeMessage, ui::vbExclamation, core::kAppTitle);
    tabAnalise.SetVisible(false);
    SSPanel4.SetVisible(true);
    return;
  }
  set_up_budget_tab();
  billing_->set_up(has_right("IMPRIMIR FATURAMENTO GERAL", kForm),
                   has_right("IMPRIMIR GRAFICO DE FATURAMENTO GERAL", kForm));
  apply_rights();
  // Emptied first so that a second load would not double the entries. Each entry carries a column
  // name as its key behind the visible text, and the code order is preselected.
  cboOrdemProduct.Clear();
  ui::add_keyed(cboOrdemProduct, "Código", "prod_bar__code");
  ui::add_keyed(cboOrdemProduct, "Descrição", "prod_desc");
  cboOrdemProduct.SetListIndex(0);
}

void frmEstatistica_Fat::apply_rights() {
  // The entries follow the order of the Tab enum because the loop index is used as the tab number:
  // entry 2 governs kTabOrcamentos.
  const char* const tab_rights[] = {"MOSTRAR PASTA PRODUTO", "MOSTRAR PASTA CLIENTE",
                                    "MOSTRAR PASTA ORÇAMENTOS", "MOSTRAR PASTA FATURAMENTO"};
  for (int tab = 0; tab < 4; ++tab)
    tabAnalise.SetTabVisible(tab, has_right(tab_rights[tab], kForm));
  tabAnalise.SetVisible(false);
  for (int tab = 0; tab < tabAnalise.Tabs(); ++tab) {
    if (tabAnalise.TabVisible(tab)) {
      tabAnalise.SetVisible(true);
      break;
    }
  }
  // The banner is all a user sees who may see none of the tabs.
  SSPanel4.SetVisible(!tabAnalise.Visible());
  can_change_product_ = has_right("PERMITIR ALTERAR PRODUTO", kForm);
  // Vendas and Atributos are left out on purpose of the change right: Vendas stays enabled, and
  // Atributos depends on a right of its own below.
  for (const char* key : {"Novo", "Detalhes", "Alterar", "Custo", "Referencia", "Inativar"})
    tbrProduct.Button(key)->SetEnabled(can_change_product_);
  can_change_customer_ = has_right("PERMITIR ALTERAR CLIENTE", kForm);
  for (const char* key : {"Novo", "Detalhes", "Alterar"})
    tbrCustomer.Button(key)->SetEnabled(can_change_customer_);
  shows_cost_ = has_right("MOSTRAR INFORMAÇÕES DE CUSTO", kForm);
  tbrProduct.Button("Custo")->SetVisible(shows_cost_);
  // Narrowed to nothing instead of removed, so the columns after it keep their positions.
  if (!shows_cost_) lvwProduct.Column(9).SetWidth(0);
  tbrProduct.Button("Atributos")->SetVisible(has_right("ATRIBUTOS PRODUTOS", kForm));
}

// ---- Tabs, keys and the clear buttons ----

void frmEstatistica_Fat::tabAnalise_Click(int previous) {
  // A click on the tab already showing leaves its options as the user set them.
  if (tabAnalise.Tab() == previous) return;
  if (tabAnalise.Tab() == kTabProduto) {
    // Switched off first so that switching it on is a change of value even when it was already
    // chosen.
    optProd_Descricao.SetValue(false);
    optProd_Descricao.SetValue(true);
    for (ui::OptionButton* o : {&optCust_Cliente, &optCust_Nome, &optCust_Fantasia})
      o->SetValue(false);
  } else if (tabAnalise.Tab() == kTabCliente) {
    // product_enter tests the first two of these options and not the current tab, so with them off
    // it returns at once while the customer tab is in use.
    for (ui::OptionButton* o : {&optProd_Produto, &optProd_Fabricante, &optProd_Referencia_Cliente,
                                &optProd_Codigo, &optProd_Descricao})
      o->SetValue(false);
    optCust_Cliente.SetValue(true);
  } else if (tabAnalise.Tab() == kTabOrcamentos) {
    enter_budget_tab();
  } else if (tabAnalise.Tab() == kTabFaturamento) {
    billing_->enter();
  } else if (tabAnalise.Tab() == kTabEquipamentos) {
    // Passes -1 as Form_Load does for the main tabs, so that no inner tab is taken for the one
    // just left.
    tabEquipamento_Click(-1);
  }
}

// F3 is limited to the product tab here, while Enter is passed on from any tab and product_enter
// sorts out whether it applies. KeyCode is a reference so that a handled key can be cancelled.
void frmEstatistica_Fat::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode == kF3) {
    if (tabAnalise.Tab() == kTabProduto) product_f3();
  } else if (KeyCode == kEnter) {
    product_enter(KeyCode, Shift);
  }
}

void frmEstatistica_Fat::product_f3() {
  std::string key;
  const bool product = optProd_Produto.Value();
  if (product) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, true, true, false, true);
    search.ShowSearch(false, false, true, true);
    key = vb::Trim(search.ProductKey());
  } else if (optProd_Fabricante.Value()) {
    key = forms::search::show_generic("factory", "fact_desc", "fact_pkey");
  } else {
    return;
  }
  // With nothing chosen in the search, the boxes keep what they held.
  if (key.empty()) return;
  db::Connection& conn = Session().Connection();
  const std::optional<Found> picked =
      product ? product_by_key(conn, key) : factory_by_key(conn, key);
  // The search returns a record key, so the code and description are read from the record; if it
  // is not found, both boxes are emptied.
  txtProd_Code.SetText(picked ? picked->code : std::string());
  txtProd_Desc.SetText(picked ? picked->description : std::string());
  // Focus goes to the description because Enter there is what adds the pick to the list.
  Voq_Proc::SafeSetFocus(&txtProd_Desc);
}

// Works in two steps: Enter in the code box looks up the code and moves to the description, and
// Enter in the description adds the pick to cboProd. Both steps need the product or manufacturer
// option to be on.
void frmEstatistica_Fat::product_enter(int& KeyCode, int& Shift) {
  const bool product = optProd_Produto.Value();
  if (!product && !optProd_Fabricante.Value()) return;
  const ui::Control* active = ActiveControl();
  db::Connection& conn = Session().Connection();
  if (active == &txtProd_Code && !txtProd_Code.Text().empty()) {
    std::string code = vb::Trim(txtProd_Code.Text());
    // Manufacturer codes are filled to four places before the lookup, so 12 is searched as 0012;
    // product codes are only trimmed.
    if (!product) code = Voq_Proc::ZeroFill(code, 4);
    // Written back only if trimming or filling altered it, and before the description is set,
    // because a change of the code clears the description.
    if (code != txtProd_Code.Text()) txtProd_Code.SetText(code);
    const std::optional<Found> f =
        product ? product_by_code(conn, code) : factory_by_code(conn, code);
    txtProd_Desc.SetText(f ? f->description : std::string());
    // An unknown code leaves the description empty, which keeps the focus on the code for another
    // try.
    Voq_Proc::SafeSetFocus(vb::Trim(txtProd_Desc.Text()).empty()
                               ? static_cast<ui::Control*>(&txtProd_Code)
                               : &txtProd_Desc);
  } else if (active == &txtProd_Desc && !txtProd_Desc.Text().empty()) {
    const std::string code = vb::Trim(txtProd_Code.Text());
    // The code is looked up again because the boxes hold no record key. The text in the
    // description box becomes only the label of the entry; the key comes from the code.
    const std::optional<Found> f =
        product ? product_by_code(conn, code) : factory_by_code(conn, code);
    add_pick(vb::Trim(txtProd_Desc.Text()), f ? f->key : std::string());
    txtProd_Code.SetText("");
    txtProd_Desc.SetText("");
    Voq_Proc::SafeSetFocus(&txtProd_Code);
    // Cancels the Enter so that it is not processed further after the focus has moved.
    KeyCode = 0;
    Shift = 0;
  }
}

void frmEstatistica_Fat::add_pick(const std::string& description, const std::string& key) {
  // A code of no record adds nothing: an entry without a key would restrict to nothing.
  if (key.empty() || ui::find_key(cboProd, key) >= 0) return;
  // Selects the entry just added, using the index that add_keyed returns.
  cboProd.SetListIndex(ui::add_keyed(cboProd, vb::Left(description, kEntryWidth), key));
}

void frmEstatistica_Fat::cmdLimpar_Click(int index) {
  if (index == 0) {
    lvwCustomer.ClearItems();
    txtCust_Nome.SetText("");
    txtCust_Fantasia.SetText("");
    // Comes last because clearing the two boxes above runs their Change handlers, which select the
    // name options.
    optCust_Cliente.SetValue(true);
  } else if (index == 2) {
    // The product tab's twin: the list, the typed filters and the pick list, back to the
    // description search.
    lvwProduct.ClearItems();
    for (ui::TextBox* t : {&txtProd_Code, &txtProd_Desc, &txtRef_Cliente, &txtProd_Code_Inicial,
                           &txtProd_Code_Final, &txtProd_Descricao})
      t->SetText("");
    // The picks gathered through add_pick go too, not just the typed filters.
    cboProd.Clear();
    optProd_Descricao.SetValue(true);
  }
}

void show_sales_centre() {
  // Held by reference because the instance belongs to Forms(); a later call asks for the same one.
  frmEstatistica_Fat& f = Forms().get<frmEstatistica_Fat>();
  f.Show();
}

}  // namespace analytics::sales_centre
