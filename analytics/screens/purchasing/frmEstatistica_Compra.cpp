/*
 * Runs a tabbed enquiry screen for products, suppliers, purchases and consultations. The
 * constructor names the tabs, builds the lists and wires the controls; Form_Load then captions the
 * price columns, fills the choices and applies the user's rights. On the product and supplier
 * tabs, a refresh turns the chosen option into a filter, queries with it and fills a list whose
 * last, zero-width column keeps the record key. The toolbars read that key back from the selected
 * row to decide which record to act on, so the column order and the sub-item numbers must change
 * together.
 */
#include "analytics/screens/purchasing/frmEstatistica_Compra.h"

#include "analytics/sales/sales_centre_store.h"
#include "analytics/screens/sales/list_cells.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/records_found.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/screens/attributes/frmProduct_Atributes.h"
#include "products/screens/equipment/frmOwner_Equipment.h"
#include "purchasing/screens/supplier_rating/frmDistributor_Analise_ComprasFat.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"

namespace analytics::purchase_centre {

namespace {

using sales_centre::cells::columns;
constexpr int L = ui::lvwColumnLeft;
constexpr int R = ui::lvwColumnRight;
constexpr int C = ui::lvwColumnCenter;
constexpr ui::Color kAttributesColor = 0xFF0000;  // blue (RGB 0, 0, 255)

// Asks for one named right within this screen's form and menu. Nothing is cached, so each call
// builds a new Cls_Security and asks again.
bool has_right(const char* name) {
  return Cls_Security().HasFunctionAcess(name, kCentreForm, kCentreMenu);
}

// A null field becomes an empty string and surrounding blanks are dropped, so callers can test the
// result with empty().
std::string cell(const db::Recordset& rs, int field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}
// Null and zero stay distinguishable: null gives an empty cell, while 0 is formatted as a number
// with two decimals.
std::string number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? std::string() : vb::Format(v, "Standard");
}

// Record keys here are the company code followed by the entry's own code: company "01" and code
// "0012" give "010012". Typed manufacturer and supplier codes pass through this before the lookup
// by key; product codes do not, as product_by_code takes the bare code.
std::string company_key(const std::string& code) { return Session().CompanyCode + code; }

// Writes the entry found into the pick field and answers its key.
void take(ui::PersistCombo& field, const std::optional<Found>& f, std::string& key, bool& accepted,
          bool need_description) {
  // With no entry found, the code, the description and the key are all blanked and accepted
  // becomes false, so a failed lookup leaves nothing of the former entry. With need_description
  // set, an entry without a description is still written to the field but not accepted.
  field.SetCode(f ? f->code : std::string());
  field.SetDescription(f ? f->description : std::string());
  key = f ? f->key : std::string();
  accepted = f && (!need_description || !f->description.empty());
}

}  // namespace

frmEstatistica_Compra::frmEstatistica_Compra() : ui::Form(kCentreForm) {
  SetCaption("Central de Informações e Consultas");
  tabAnalise.SetTabCaption(kTabProduto, "Por Produto");
  tabAnalise.SetTabCaption(kTabFornecedor, "Por Fornecedor");
  tabAnalise.SetTabCaption(kTabCompras, "Compras");
  tabAnalise.SetTabCaption(kTabConsultas, "Consultas");
  tabCompras.SetTabCaption(0, "&Consultas");
  tabCompras.SetTabCaption(1, "&Gráfico de Desempenho");
  mnuProduct_Atributos.SetVisible(false);
  set_up_lists();
  place_product_tab();
  place_supplier_tab();
  place_purchases_tab();
  place_consultation_tab();
  ui::Placement(panNoAccess).wide(lblNoAccess);
  ui::Placement(*this).wide(tabAnalise).wide(panNoAccess);
  panNoAccess.SetVisible(false);

  // The handlers are attached after the captions, lists and layout are set, so nothing done above
  // can run them.
  tabAnalise.TabClick = [this](int previous) { tabAnalise_Click(previous); };
  // The chart is drawn on arriving at the second tab from another one; clicking the tab already
  // open does not draw it again.
  tabCompras.TabClick = [this](int previous) {
    if (tabCompras.Tab() == 1 && previous != 1) MontaGrafico_Compras();
  };
  cmdLimpar_0.Click = [this] { cmdLimpar_Click(0); };
  cmdLimpar_1.Click = [this] { cmdLimpar_Click(1); };
  cmdProduct_Refresh.Click = [this] { cmdProduct_Refresh_Click(); };
  cmdDist_Refresh.Click = [this] { cmdDist_Refresh_Click(); };
  optProd_Produto.Click = [this] { optProd_Produto_Click(); };
  optProd_Fabricante.Click = [this] { optProd_Fabricante_Click(); };
  // A change in a search text selects the option it belongs to, so the refresh searches by the
  // field edited last. Code that sets these texts must therefore choose its option afterwards, as
  // cmdLimpar_Click does.
  txtRef_Cliente.Change = [this] { optProd_Referencia_Cliente.SetValue(true); };
  txtProd_Code_Inicial.Change = [this] { optProd_Codigo.SetValue(true); };
  txtProd_Code_Final.Change = [this] { optProd_Codigo.SetValue(true); };
  txtProd_Descricao.Change = [this] { optProd_Descricao.SetValue(true); };
  txtDist_Fantasia.Change = [this] { optDist_Fantasia.SetValue(true); };
  txtDist_Nome.Change = [this] { optDist_Nome.SetValue(true); };
  // Ticking one of the two attribute boxes unticks the other. Unticking does nothing further, so
  // the pair cannot set each other off in a loop, and both may be left unticked for no attribute
  // restriction.
  chkAttIn.Click = [this] {
    if (chkAttIn.Value() == ui::vbChecked) chkAttNotIn.SetValue(ui::vbUnchecked);
  };
  chkAttNotIn.Click = [this] {
    if (chkAttNotIn.Value() == ui::vbChecked) chkAttIn.SetValue(ui::vbUnchecked);
  };
  perProdutos.Search = [this](std::string& k, bool& f, int m) { perProdutos_FindItem(k, f, m); };
  perDistributor.Search = [this](std::string& k, bool& f, int m) {
    perDistributor_FindItem(k, f, m);
  };
  perCons_TipoProdutos.Search = [this](std::string& k, bool& f, int m) {
    perCons_TipoProdutos_FindItem(k, f, m);
  };
  perCons_Familias.Search = [this](std::string& k, bool& f, int m) {
    perCons_Familias_FindItem(k, f, m);
  };
  perCons_Fabricantes.Search = [this](std::string& k, bool& f, int m) {
    perCons_Fabricantes_FindItem(k, f, m);
  };
  lvwProduct.ColumnClick = [this](ui::ColumnHeader& c) { lvwProduct_ColumnClick(c.Index()); };
  tbrProduct.ButtonClick = [this](ui::ToolbarButton& b) { tbrProduct_ButtonClick(b.Key()); };
  tbrDistributor.ButtonClick = [this](ui::ToolbarButton& b) {
    tbrDistributor_ButtonClick(b.Key());
  };
  mnuProduct_Atributos_Atributos.Click = [this] { tbrProduct_ButtonMenuClick("Atributos"); };
  mnuProduct_Atributos_Equipamentos.Click = [this] { tbrProduct_ButtonMenuClick("Equipamentos"); };
  cmdCompras_RefreshGrid.Click = [this] { cmdCompras_RefreshGrid_Click(); };
  cmdPrintGrid_Compras.Click = [this] { cmdPrintGrid_Compras_Click(); };
  cmdCompras_PrintGraphic.Click = [this] { cmdCompras_PrintGraphic_Click(); };
  cboCompras_TipoAnalise_Graph.Click = [this] { MontaGrafico_Compras(); };
  cboCompras_Layout_Graph.Click = [this] { cboCompras_Layout_Graph_Click(); };
  // The lambda captures this and not the loop pointer, so it stays valid after the loop ends. Each
  // of the boxes redraws the same chart.
  for (ui::CheckBox* c : {&chkCompras_Comprado, &chkCompras_Devolvido, &chkCompras_Total})
    c->Click = [this] { MontaGrafico_Compras(); };
  cmdCons_AtualizarGrid.Click = [this] { cmdCons_AtualizarGrid_Click(); };
  cmdCons_Imprimir.Click = [this] { cmdCons_Imprimir_Click(); };
}

void frmEstatistica_Compra::set_up_lists() {
  auto add = [](ui::Toolbar& bar, const char* key, const char* caption,
                int style = ui::tbrDefault) { bar.AddButton(-1, key, caption, style); };
  // The key doubles as the caption, and tbrProduct_ButtonClick compares these exact strings.
  // Rewording a caption means giving it separately from the key, as done for "Kardex", which is
  // shown as "Compras".
  for (const char* key : {"Novo", "Detalhes", "Alterar", "Custo", "Inativar"})
    add(tbrProduct, key, key);
  add(tbrProduct, "Atributos", "Atributos", ui::tbrDropdown);
  add(tbrProduct, "Kardex", "Compras");
  for (const char* key : {"Novo", "Detalhes", "Alterar", "Compras"}) add(tbrDistributor, key, key);
  // The position here fixes the numbers used elsewhere: header n is sub-item n - 1, the first
  // header being the item's own text. "Preço 1" is header 5, renamed in Form_Load, and sub-item 4,
  // filled by the refresh. Inserting a column shifts both, along with the status and key columns.
  columns(lvwProduct, {{"Código", 1230, L},         {"Descrição", 3149, L},
                       {"Fabricante", 1559, L},     {"UN", 450, C},
                       {"Preço 1", 950, R},         {"Preço 2", 950, R},
                       {"Preço 3", 950, R},         {"IPI", 824, R},
                       {"Custo", 930, R},           {"Qtde Mínima", 1440, R},
                       {"Qtde Máxima", 1440, R},    {"Peso Bruto", 1440, R},
                       {"Peso Líquido", 1440, R},   {"Sit. Trib.", 1440, C},
                       {"Class Fiscal", 1440, C},   {"% ICMS Venda", 1440, R},
                       {"% Base ICMS", 1440, R},    {"% IPI Venda", 1440, R},
                       {"Preço Tabela", 1440, R},   {"% Desconto", 1440, R},
                       {"%IPI Compra", 1440, R},    {"%ICMS Compra", 1440, R},
                       {"%Outros Compra", 1440, R}, {"Status", 1440, C},
                       {"prod_pkey", 0, L}});
  // The zero-width fifth column is sub-item 4, from which SelectedSupplier reads the key.
  columns(lvwDistributor, {{"Código", 810, L},
                           {"Nome", 4410, L},
                           {"Fantasia", 4169, L},
                           {"Telefone", 1635, C},
                           {"cust_pkey", 0, L}});
}

void frmEstatistica_Compra::place_product_tab() {
  ui::Placement(fraProduto)
      .row()
      .field(optProd_Produto)
      .field(optProd_Fabricante)
      .done()
      .wide(perProdutos)
      .row()
      .field(optProd_Referencia_Cliente, txtRef_Cliente)
      .field(optProd_Descricao, txtProd_Descricao)
      .done()
      .row()
      .field(optProd_Codigo, txtProd_Code_Inicial)
      .field("até", txtProd_Code_Final);
  ui::Placement(fraAtributos).row().field(chkAttIn).field(chkAttNotIn).field(chkAttMark);
  ui::Placement(tabAnalise, kTabProduto)
      .wide(fraProduto)
      .wide(fraAtributos)
      .buttons({cmdProduct_Refresh, cmdLimpar_0})
      .wide(tbrProduct)
      .wide(lvwProduct)
      .wide(lblProd_Qtde);
}

void frmEstatistica_Compra::place_supplier_tab() {
  ui::Placement(fraFornecedor)
      .row()
      .field(optDist_Fornecedor, perDistributor)
      .done()
      .row()
      .field(optDist_Fantasia, txtDist_Fantasia)
      .field(optDist_Nome, txtDist_Nome);
  ui::Placement(tabAnalise, kTabFornecedor)
      .wide(fraFornecedor)
      .buttons({cmdDist_Refresh, cmdLimpar_1})
      .wide(tbrDistributor)
      .wide(lvwDistributor)
      .wide(lblDist_Qtde);
}

// The rights come last because they may move the form off the product tab chosen here; by then the
// headers and the choices are already filled.
void frmEstatistica_Compra::Form_Load() {
  tabAnalise.SetTab(kTabProduto);
  // -1 equals no tab index, so the check for an unchanged tab lets this first call through and the
  // product tab is prepared.
  tabAnalise_Click(-1);
  const char* const price_keys[] = {"PRICE_1_NAME", "PRICE_2_NAME", "PRICE_3_NAME"};
  for (int i = 0; i < 3; ++i) {
    const std::string name = vb::Trim(Marn_Generic::GetSetting(price_keys[i]));
    // The headers count from 1, so i = 1 names header 6. If PRICE_2_NAME is blank, that header
    // reads "Preço 2".
    lvwProduct.Column(5 + i).SetText(name.empty() ? "Preço " + std::to_string(i + 1) : name);
  }
  fill_choices();
  apply_rights();
}

// Hides what the user has no right to and then opens the first tab left. It relies on set_up_lists
// having added the "Atributos" button, since the pointer to it is used directly.
void frmEstatistica_Compra::apply_rights() {
  tbrProduct.Button("Atributos")->SetVisible(has_right("ATRIBUTOS PRODUTOS"));
  // The position in this array is the tab's index, so a reordering of the tabs must be repeated
  // here.
  const char* const tab_rights[] = {"MOSTRAR PASTA PRODUTO", "MOSTRAR PASTA FORNECEDOR",
                                    "MOSTRAR PASTA COMPRAS", "MOSTRAR PASTA CONSULTAS"};
  bool any = false;
  for (int tab = 0; tab < 4; ++tab) {
    const bool shown = has_right(tab_rights[tab]);
    tabAnalise.SetTabVisible(tab, shown);
    any = any || shown;
  }
  tabAnalise.SetVisible(any);
  // The banner is all a user sees who may see none of the tabs.
  panNoAccess.SetVisible(!any);
  // Picks the lowest visible tab and stops. With rights to purchases and consultations alone,
  // purchases opens. When no tab is visible the loop does not run at all and the banner stays.
  for (int tab = 0; tab < 4 && any; ++tab) {
    if (!tabAnalise.TabVisible(tab)) continue;
    if (tabAnalise.Tab() != tab) tabAnalise.SetTab(tab);
    break;
  }
}

// Prepares the tab just entered. Entering the product tab selects the search by description and
// entering the supplier tab selects the supplier pick field, whichever option was chosen there
// before.
void frmEstatistica_Compra::tabAnalise_Click(int previous) {
  if (tabAnalise.Tab() == previous) return;
  switch (tabAnalise.Tab()) {
    case kTabProduto:
      optProd_Descricao.SetValue(false);
      optProd_Descricao.SetValue(true);
      break;
    case kTabFornecedor:
      optDist_Fornecedor.SetValue(true);
      Voq_Proc::SafeSetFocus(&perDistributor);
      break;
    case kTabCompras:
      enter_purchases_tab();
      break;
    case kTabConsultas:
      enter_consultation_tab();
      break;
  }
}

// ---- Products ----

ProductFilter frmEstatistica_Compra::MontaWhere_Produto() const {
  // Turns the selected option and its fields into the filter for find_products. The attribute
  // settings are added afterwards, so they combine with every kind of search.
  ProductFilter f;
  using K = ProductFilter::Kind;
  if (optProd_Produto.Value() || optProd_Fabricante.Value()) {
    f.kind = optProd_Produto.Value() ? K::Products : K::Manufacturers;
    for (int i = 0; i < perProdutos.ListCount(); ++i) f.keys.push_back(perProdutos.GetPkey(i));
    // With the product or manufacturer option chosen but nothing picked, the kind becomes None
    // instead of a key search with an empty list.
    if (f.keys.empty()) f.kind = K::None;
  } else if (optProd_Referencia_Cliente.Value()) {
    f.kind = K::CustomerReference;
    f.text = txtRef_Cliente.Text();
  } else if (optProd_Codigo.Value()) {
    f.kind = K::CodeRange;
    f.code_from = vb::Trim(txtProd_Code_Inicial.Text());
    f.code_to = vb::Trim(txtProd_Code_Final.Text());
  } else if (optProd_Descricao.Value()) {
    f.kind = K::Description;
    f.text = vb::Trim(txtProd_Descricao.Text());
  }
  // The click handlers keep these two boxes from being ticked together; if both ever were, Without
  // would win as the later assignment.
  if (chkAttIn.Value() == ui::vbChecked) f.attributes = ProductFilter::Attributes::With;
  if (chkAttNotIn.Value() == ui::vbChecked) f.attributes = ProductFilter::Attributes::Without;
  f.mark_attributes = chkAttMark.Value() == ui::vbChecked;
  return f;
}

// Rebuilds the product list from the current filter. The query runs before the list is cleared, so
// the old rows stay in place until there is a result to replace them.
void frmEstatistica_Compra::cmdProduct_Refresh_Click() {
  ui::BusyPointer busy;
  // Pending events are processed before the filter is read, so input still waiting in the queue
  // counts for this search.
  ui::DoEvents();
  const ProductFilter filter = MontaWhere_Produto();
  db::Recordset rs = find_products(Session().Connection(), filter);
  lvwProduct.ClearItems();
  // No header has this index, so the next header click starts in ascending order, even on the
  // column sorted last.
  sort_column_ = -1;
  const bool marks = filter.attributes != ProductFilter::Attributes::Any || filter.mark_attributes;
  long count = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++count) {
    ui::ListItem& item = lvwProduct.AddItem(-1, {}, cell(rs, 1));
    item.SetSubItems(1, cell(rs, 2));
    item.SetSubItems(2, cell(rs, 3));
    item.SetSubItems(3, cell(rs, 4));
    // Field 0 is the record key, which pushes the others one ahead of the sub-items: sub-item 4,
    // "Preço 1", comes from field 5, and sub-item 7, "IPI", from field 8.
    for (int c = 4; c <= 22; ++c) {
      // Columns 13 and 14 are texts, the IPI a number followed by " %".
      const int field = c + 1;
      std::string text = c == 13 || c == 14 ? cell(rs, field) : number(rs, field);
      // An empty rate stays blank instead of showing a lone percent sign.
      if (c == 7 && !text.empty()) text += " %";
      item.SetSubItems(c, text);
    }
    const std::string type = cell(rs, 23);
    item.SetSubItems(kStatusColumn, type == "2" ? "ATIVO" : type == "4" ? "INATIVO" : "");
    item.SetSubItems(kProductKeyColumn, cell(rs, 0));
    if (filter.mark_attributes && marks && !cell(rs, 24).empty())
      item.SetForeColor(kAttributesColor);
  }
  lblProd_Qtde.SetCaption(Voq_Proc::FoundText(count, {"Produto", "Produtos"}));
}

// Clicking header 5 twice gives ascending and then descending; a click on header 2 after that
// starts ascending again.
void frmEstatistica_Compra::lvwProduct_ColumnClick(int column) {
  // The list sorts by the cells' text; the same header again turns the order.
  sort_descending_ = column == sort_column_ ? !sort_descending_ : false;
  sort_column_ = column;
  // Headers count from 1 but sort keys from 0, where 0 is the item's own text. Header 5 therefore
  // sorts by sub-item 4.
  lvwProduct.SetSortKey(column - 1);
  lvwProduct.SetSortOrder(sort_descending_ ? ui::lvwDescending : ui::lvwAscending);
  lvwProduct.SetSorted(true);
}

// Products and manufacturers share this pick field, and MontaWhere_Produto reads its keys
// according to the option. The list is emptied on each switch so that keys of one kind are not
// searched as the other.
void frmEstatistica_Compra::optProd_Produto_Click() {
  perProdutos.RemoveAll();
  perProdutos.SetCodeWidth(22);
  perProdutos.SetZeroFill(false);
}

// The counterpart for manufacturers. Their codes are four wide and zero-filled, and the filled
// code matters because company_key makes the lookup key out of it.
void frmEstatistica_Compra::optProd_Fabricante_Click() {
  perProdutos.RemoveAll();
  perProdutos.SetCodeWidth(4);
  perProdutos.SetZeroFill(true);
}

// Gives the key from the hidden column, not the visible code. An empty string means that no row is
// selected, and the callers stop on it.
std::string frmEstatistica_Compra::SelectedProduct() const {
  const ui::ListItem* row = lvwProduct.SelectedItem();
  return row ? vb::Trim(row->SubItems(kProductKeyColumn)) : std::string();
}

// The first four buttons answer with a message whether or not a row is selected. The others need a
// selected product and do nothing without one.
void frmEstatistica_Compra::tbrProduct_ButtonClick(const std::string& key) {
  if (key == "Novo" || key == "Detalhes" || key == "Alterar" || key == "Custo") {
    ui::MsgBox(kDisabled, ui::vbExclamation, core::kAppTitle);
    return;
  }
  const std::string product = SelectedProduct();
  if (product.empty()) return;
  if (key == "Inativar") {
    inactivate_selected();
  } else if (key == "Atributos") {
    // Goes through the menu handler so that the button and the menu entry share one check of the
    // right.
    tbrProduct_ButtonMenuClick("Atributos");
  } else if (key == "Kardex") {
    ui::MsgBox(kKardexObsolete, ui::vbExclamation, core::kAppTitle);
  }
}

// The order matters: first the right, then the user's confirmation, then the write. A refusal at
// either of the first two leaves both the product and its row unchanged. The list is not queried
// again; the status cell of the row is updated in place.
void frmEstatistica_Compra::inactivate_selected() {
  const std::string product = SelectedProduct();
  // The right is asked on the click itself: changing the product is the product card's edit.
  if (!security::record_right_or_refuse(products::kProductForm, security::RecordChange::Edit))
    return;
  if (ui::MsgBox(kConfirmInactivation, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  sales_centre::inactivate_product(Session().Connection(), product);
  // The row shows what the product is now.
  if (ui::ListItem* row = lvwProduct.SelectedItem()) row->SetSubItems(kStatusColumn, "INATIVO");
}

// The attributes right is asked here as well as in apply_rights, because the menu entry leads here
// without passing the toolbar button that apply_rights hides.
void frmEstatistica_Compra::tbrProduct_ButtonMenuClick(const std::string& key) {
  const std::string product = SelectedProduct();
  if (product.empty()) return;
  if (key == "Atributos" && has_right("ATRIBUTOS PRODUTOS"))
    products::attributes::show_product_attributes(product);
  else if (key == "Equipamentos")
    products::equipment::show_product_equipment(product);
}

// Serves the pick field in two ways: the search mode opens a search window, and mode 1 resolves
// the code typed in. Key and Found carry the answer back through take.
void frmEstatistica_Compra::perProdutos_FindItem(std::string& Key, bool& Found, int Mode) {
  db::Connection& conn = Session().Connection();
  const bool products_mode = optProd_Produto.Value();
  if (Mode == ui::kLookupSearch) {
    std::string key;
    if (products_mode) {
      Cls_Search_Product search;
      search.Field = "prod_desc";
      search.ReturnField = "prod_pkey";
      search.SetFilterDefault(true, true, true, false, true, false, true);
      search.SetFilterEnabled(true, true, true, false, true, false, true);
      search.ShowSearch(false, false, true, true);
      key = vb::Trim(search.ProductKey());
    } else {
      key = forms::search::show_generic("factory", "fact_desc", "fact_pkey");
    }
    // Leaving the search without a choice returns before take, so the field, Key and Found stay as
    // they were.
    if (key.empty()) return;
    take(perProdutos, products_mode ? product_by_key(conn, key) : factory_by_key(conn, key), Key,
         Found, true);
  } else if (Mode == 1) {
    // A typed product code is looked up as it is, while a manufacturer code is first turned into a
    // key with the company code in front.
    const std::string code = vb::Trim(perProdutos.Code());
    take(perProdutos,
         products_mode ? product_by_code(conn, code) : factory_by_key(conn, company_key(code)), Key,
         Found, true);
  }
}

// ---- Suppliers ----

SupplierFilter frmEstatistica_Compra::MontaWhere_Fornecedor() const {
  SupplierFilter f;
  using K = SupplierFilter::Kind;
  // The supplier option counts when at least one supplier is picked. With an empty list no branch
  // applies, and the filter goes out with its default kind.
  if (optDist_Fornecedor.Value() && perDistributor.ListCount() > 0) {
    f.kind = K::Suppliers;
    for (int i = 0; i < perDistributor.ListCount(); ++i)
      f.keys.push_back(vb::Trim(perDistributor.GetPkey(i)));
  } else if (optDist_Fantasia.Value()) {
    f.kind = K::TradeName;
    f.text = vb::Trim(txtDist_Fantasia.Text());
  } else if (optDist_Nome.Value()) {
    f.kind = K::CompanyName;
    f.text = vb::Trim(txtDist_Nome.Text());
  }
  return f;
}

// Works like the product refresh, except that the filter is read without processing pending events
// first.
void frmEstatistica_Compra::cmdDist_Refresh_Click() {
  ui::BusyPointer busy;
  db::Recordset rs = find_suppliers(Session().Connection(), MontaWhere_Fornecedor());
  lvwDistributor.ClearItems();
  long count = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++count) {
    ui::ListItem& item = lvwDistributor.AddItem(-1, {}, cell(rs, 1));
    item.SetSubItems(1, cell(rs, 2));
    item.SetSubItems(2, cell(rs, 3));
    item.SetSubItems(3, cell(rs, 4));
    // The record key comes first in the query but goes into the last, hidden column.
    item.SetSubItems(4, cell(rs, 0));
  }
  lblDist_Qtde.SetCaption(Voq_Proc::FoundText(count, {"Fornecedor", "Fornecedores"}));
}

std::string frmEstatistica_Compra::SelectedSupplier() const {
  const ui::ListItem* row = lvwDistributor.SelectedItem();
  return row ? vb::Trim(row->SubItems(4)) : std::string();
}

// Opens the supplier card and then presses one of its own toolbar buttons, so that adding and
// editing run through the card's code. for_new takes precedence over to_edit and skips loading a
// record, so the key may then be empty.
void frmEstatistica_Compra::open_supplier(const std::string& key, bool for_new, bool to_edit) {
  // Discards a card still open on another supplier, so the new one starts without its state.
  Forms().unload<registers::frmDistributor>();
  registers::frmDistributor& card = Forms().get<registers::frmDistributor>();
  card.Load();
  if (!for_new) card.VoqLoad(key);
  card.Show();
  // A new supplier presses "BNew" and an edit "BEdit". For details the name is empty, and the
  // press takes place only if a button comes back.
  if (ui::ToolbarButton* b = mod_Cadastro::GetToolbarButton(card, for_new   ? "BNew"
                                                                  : to_edit ? "BEdit"
                                                                            : ""))
    mod_Cadastro::ToolbarButtonClick(card, *b);
}

// Any button first closes an open supplier card, even when no row is selected. "Novo" is handled
// before the selection is read because it needs none.
void frmEstatistica_Compra::tbrDistributor_ButtonClick(const std::string& key) {
  Forms().unload<registers::frmDistributor>();
  if (key == "Novo") {
    open_supplier({}, true, false);
    return;
  }
  const std::string supplier = SelectedSupplier();
  if (supplier.empty()) return;
  if (key == "Detalhes" || key == "Alterar") {
    open_supplier(supplier, false, key == "Alterar");
  } else if (key == "Compras") {
    auto& analysis = Forms().renew<purchasing::frmDistributor_Analise_ComprasFat>();
    // The key must be set before ShowModal, which does not return until the window is closed.
    analysis.SetCurrentKey(supplier);
    analysis.ShowModal();
  }
}

void frmEstatistica_Compra::perDistributor_FindItem(std::string& Key, bool& Found, int Mode) {
  db::Connection& conn = Session().Connection();
  if (Mode == ui::kLookupSearch) {
    const std::string key = forms::search::show_generic("distributor", "dist_desc", "dist_pkey");
    if (key.empty()) return;
    // A supplier chosen in the search is accepted even without a description, whereas one found by
    // a typed code must have one.
    take(perDistributor, supplier_by_key(conn, key), Key, Found, false);
  } else if (Mode == 1) {
    take(perDistributor, supplier_by_key(conn, company_key(vb::Trim(perDistributor.Code()))), Key,
         Found, true);
  }
}

// Index 0 resets the product tab and index 1 the supplier tab, matching the two buttons wired in
// the constructor. The lists are emptied without a new query.
void frmEstatistica_Compra::cmdLimpar_Click(int index) {
  if (index == 0) {
    lvwProduct.ClearItems();
    perProdutos.RemoveAll();
    for (ui::TextBox* t : {&txtProd_Code_Final, &txtProd_Code_Inicial, &txtProd_Descricao})
      t->SetText("");
    // Set after the texts, whose Change handlers select the code or description option; in the
    // reverse order one of those could end up selected.
    optProd_Produto.SetValue(true);
  } else if (index == 1) {
    lvwDistributor.ClearItems();
    perDistributor.RemoveAll();
    txtDist_Fantasia.SetText("");
    txtDist_Nome.SetText("");
    // Last for the same reason: clearing the two names can select their options.
    optDist_Fornecedor.SetValue(true);
  }
}

// The entry point for callers elsewhere. The window is shown without being modal, so the call
// returns while it stays open.
void show_purchase_centre() { Forms().get<frmEstatistica_Compra>().Show(); }

}  // namespace analytics::purchase_centre
