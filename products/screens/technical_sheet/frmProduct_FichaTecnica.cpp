/*
 * Runs the product structure window, where the product looked up decides what the tree, tabs and
 * options show. perProduto_Search loads it and sets sProd_Pkey and sPrmo_Pkey, the product and
 * sheet that the other methods work on; perProduto_Change empties the window once the field moves
 * to something else. loading_ is raised while code sets certain lists and boxes, so that those
 * changes are not taken for the user's. Loading, searching and clearing each finish with
 * Atualizar_Cadeado, because the lock decides which editing buttons are visible.
 */
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Novo.h"
#include "products/screens/technical_sheet/mod_FichaTecnica.h"
#include "products/technical_sheet/sheet_store.h"

namespace products::technical_sheet {

namespace {

// Replaces a blank node key in Atualizar_Cadeado, so that the node does not compare equal to the
// sheet on show.
constexpr const char* kNoSheet = "AAAAAAAA-AAAA-AAAA-BBBB-BBBBBBBBBBBB";
// The first entry of the status list. It is given no item key, and selecting index 0 means that no
// status is set.
constexpr const char* kNoStatus = "<NÃO CLASSIFICADA>";

db::Connection& conn() { return Session().Connection(); }

struct Release {
  std::string user;
};

}  // namespace

// The value lives in the session state and not in the form, so a new form instance sees the same
// one. Callers get a reference and can assign to it.
std::string& frmProduct_FichaTecnica::sAutorizador() { return Session().State<Release>().user; }

frmProduct_FichaTecnica::frmProduct_FichaTecnica() : ui::Form("frmProduct_FichaTecnica") {
  SetCaption("Ficha Técnica do Produto");
  const char* tabs[] = {"Estrutura do Produto",
                        "Detalhes do Item Selecionado",
                        "Relação Item Bruto x Item Intermediário",
                        "Relatórios e Simulação Rápida",
                        "Resumo de Componentes e Custo",
                        "Parâmetros da Estrutura"};
  // Tab 0 is the structure itself. Loops elsewhere run from 1 to 5 to switch the other tabs on or
  // off together, so a new tab means changing those bounds too.
  for (int i = 0; i < 6; ++i) tabFichaTecnica.SetTabCaption(i, tabs[i]);
  for (const char* key : {"Root", "Open", "Closed", "Open_Fantasma", "Closed_Fantasma", "Folha",
                          "Bruto_Intermediario"})
    imgList.Add(-1, key);
  imgList.SetVisible(false);
  trvFicha.SetIcons(&imgList);
  trvFicha.SetFontName("Courier New");
  perProduto.SetCodeWidth(20);
  layout_structure_page();
  layout_grid_page();
  layout_other_pages();
  wire_events();
}

// Puts the window in its state without a product: only the first tab can be used, and the sheet
// options are off until a search finds something.
void frmProduct_FichaTecnica::Form_Load() {
  Montar_Cabecalho_Grid();
  loading_ = true;
  cboStatusOP.Clear();
  cboStatusOP.AddItem(kNoStatus);
  cboStatusOP.SetListIndex(0);
  loading_ = false;
  cboStatusOP.SetEnabled(false);
  // These entries follow the unclassified one, so real statuses start at index 1, where
  // show_sheet_options begins its search.
  for (const Status& s : production_order_statuses(conn())) {
    cboStatusOP.AddItem(s.description);
    cboStatusOP.SetItemKey(cboStatusOP.NewIndex(), s.key);
  }
  cboType.Clear();
  // The caption is what the user picks; the report file name travels with it as the item key.
  const std::pair<const char*, const char*> types[] = {
      {"Ficha Técnica - Modelo 1", "Ficha_Tecnica_Mod1.rpt"},
      {"Ficha Técnica - Modelo 2", "Ficha_Tecnica_Mod2.rpt"},
      {"Ficha Técnica - Modelo 3", "Ficha_Tecnica_Mod3.rpt"},
      {"Necessidade de Compra", "Stock_Necessidade_Compra_Producao.rpt"}};
  for (const auto& [caption, file] : types) {
    cboType.AddItem(caption);
    cboType.SetItemKey(cboType.NewIndex(), file);
  }
  loading_ = true;
  cboType.SetListIndex(0);
  loading_ = false;
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  Habilitar_Parametros_Necessidade(false);
  tabFichaTecnica.SetTab(0);
  for (int i = 1; i < 6; ++i) tabFichaTecnica.SetTabEnabled(i, false);
  for (ui::CheckBox* c : {&chkIsentoFCI, &chkIsentoReprocessoCusto, &chkFicha_Tecnica_Embalagem,
                          &chkFicha_Tecnica_Explodir_Auto, &chkFicha_Tecnica_Preco_Pai})
    c->SetEnabled(false);
  txtQtde_Pai.SetValue(1);
  txtProporcao.SetValue(1);
  // No sheet is on show yet, so this hides the lock button.
  Atualizar_Cadeado("", "");
}

void frmProduct_FichaTecnica::open_on_code(const std::string& code) {
  // Form_Load resets the tabs and the status list, so it has to run before the lookup sets them
  // for the product.
  if (!loaded()) Load();
  perProduto.SetCode(vb::Trim(code));
  perProduto.RaiseLookup(ui::kLookupCode);
  Show();
}

// Both resolves the product and reloads the window for it. In search mode a product is picked from
// a dialog; any other mode resolves the typed code. A cancelled dialog returns before anything on
// the window changes.
void frmProduct_FichaTecnica::perProduto_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen = search_product(false);
    if (chosen.empty()) return;
    const std::optional<ProductHead> p = product(conn(), chosen);
    perProduto.SetCode(p ? p->code : std::string());
    perProduto.SetDescription(p ? p->description : std::string());
    key = chosen;
    found = !perProduto.Description().empty();
  } else {
    const ResolvedCode r = resolve_code(conn(), perProduto.Code());
    perProduto.SetDescription(r.description);
    key = r.key;
    found = !r.description.empty();
  }
  // Only a product that was found is shown; the key of a refused code (direct sale, no family)
  // is not taken.
  if (!found) key.clear();
  lblProduct.SetCaption(vb::Trim(perProduto.Code()) + " - " + perProduto.Description());
  tabFichaTecnica.SetTab(0);
  // The tabs and the New button are opposites: New is offered only when no product was found.
  for (int i = 1; i < 6; ++i) tabFichaTecnica.SetTabEnabled(i, found);
  cmdNovo.SetEnabled(!found);
  loading_ = true;  // resetting the list writes nothing
  cboStatusOP.SetListIndex(0);
  loading_ = false;
  cboStatusOP.SetEnabled(false);
  // The old sheet key is dropped before the tree is rebuilt and the new one is stored afterwards,
  // so no sheet is current in between.
  sPrmo_Pkey.clear();
  // Carregar_Arvore fills the tree and also returns the key of the sheet; without a product it is
  // not called and the tree is cleared below.
  const std::string sheet =
      key.empty() ? std::string()
                  : mod_FichaTecnica::Carregar_Arvore(trvFicha, key, optTree_Fantasia.Value());
  if (key.empty()) trvFicha.Clear();
  loading_ = true;
  // This option belongs to the product and not to its sheet, so it is set here and not in
  // show_sheet_options.
  const std::optional<ProductHead> p = key.empty() ? std::nullopt : product(conn(), key);
  chkIsentoFCI.SetEnabled(p.has_value());
  chkIsentoFCI.SetValue(p && p->fci_exempt ? ui::vbChecked : ui::vbUnchecked);
  loading_ = false;
  // Both keys must be stored before the calls below, since refresh_copy_commands and
  // Atualizar_Cadeado read them.
  sPrmo_Pkey = sheet;
  sProd_Pkey = key;
  show_sheet_options(sheet);
  refresh_copy_commands();
  Carregar_Bruto_Intermediario();
  Atualizar_Cadeado(sPrmo_Pkey, "");
}

void frmProduct_FichaTecnica::show_sheet_options(const std::string& sheet) {
  loading_ = true;
  const std::optional<SheetHeader> h = header(conn(), sheet);
  if (h) {
    // Starts at 1 to pass over the unclassified entry. A sheet whose status is blank or not in the
    // list leaves the selection at index 0.
    for (int i = 1; i < cboStatusOP.ListCount(); ++i)
      if (!h->post_status.empty() && same_key(cboStatusOP.ItemKey(i), h->post_status)) {
        cboStatusOP.SetListIndex(i);
        break;
      }
    const std::pair<ui::CheckBox*, bool> flags[] = {
        {&chkIsentoReprocessoCusto, h->ignore_reprocess},
        {&chkFicha_Tecnica_Embalagem, h->packaging},
        {&chkFicha_Tecnica_Explodir_Auto, h->explode_auto},
        {&chkFicha_Tecnica_Preco_Pai, h->parent_price}};
    for (const auto& [box, on] : flags) {
      box->SetEnabled(true);
      box->SetValue(on ? ui::vbChecked : ui::vbUnchecked);
    }
    txtMultiplo.SetValue(h->multiple);
  } else {
    chkIsentoReprocessoCusto.SetValue(ui::vbUnchecked);
    chkIsentoReprocessoCusto.SetEnabled(false);
  }
  loading_ = false;
}

void frmProduct_FichaTecnica::refresh_copy_commands() {
  // A product that is an on-line component elsewhere can neither take an off-line copy nor
  // set a default status of its own orders.
  cmdCopyFrom.SetEnabled(!sProd_Pkey.empty());
  cmdCopyFrom_Offline.SetEnabled(false);
  // Leaving here keeps cboStatusOP off, as perProduto_Search set it just before.
  if (sProd_Pkey.empty() || uses_as_component(conn(), sProd_Pkey, true) != 0) return;
  const std::optional<ProductHead> p = product(conn(), sProd_Pkey);
  const std::string sheet = p ? p->sheet : std::string();
  // An off-line copy needs an empty target: no sheet at all, or one with no items. With 12 items,
  // say, only cmdCopyFrom stays enabled.
  if (sheet.empty() || count_items(conn(), sheet) == 0) {
    cmdCopyFrom.SetEnabled(true);
    cmdCopyFrom_Offline.SetEnabled(true);
  }
  // A default status is kept on the sheet, so the list opens only when there is one.
  cboStatusOP.SetEnabled(!sheet.empty());
}

void frmProduct_FichaTecnica::perProduto_Change() {
  // The field also tells a change after its own look-up found the product now shown.
  if (!perProduto.Key().empty() && perProduto.Key() == sProd_Pkey) return;
  sPrmo_Pkey.clear();
  loading_ = true;
  for (ui::CheckBox* c : {&chkIsentoFCI, &chkIsentoReprocessoCusto, &chkFicha_Tecnica_Embalagem,
                          &chkFicha_Tecnica_Explodir_Auto, &chkFicha_Tecnica_Preco_Pai}) {
    c->SetValue(ui::vbUnchecked);
    c->SetEnabled(false);
  }
  txtMultiplo.SetValue(0);
  loading_ = false;
  // The first change after a product was shown does this work; the tree is then empty, so further
  // changes skip it.
  if (trvFicha.Count() > 0) {
    cmdNovo.SetEnabled(true);
    cmdCopyFrom.SetEnabled(false);
    cmdCopyFrom_Offline.SetEnabled(false);
    trvFicha.Clear();
    Montar_Cabecalho_Grid();
    // Shows "0.00000".
    panQtde_Total.SetCaption(vb::Format(db::Value(0.0), "#0.00000"));
    tabFichaTecnica.SetTab(0);
    for (int i = 1; i < 6; ++i) tabFichaTecnica.SetTabEnabled(i, false);
    // Cleared before the reload below, just as perProduto_Search sets it before the same call.
    sProd_Pkey.clear();
    Carregar_Bruto_Intermediario();
  }
  loading_ = true;
  cboStatusOP.SetListIndex(0);
  loading_ = false;
  cboStatusOP.SetEnabled(false);
  Atualizar_Cadeado("", "");
}

// Works out the lock from three sheets: the one on show, the parent and the node. After a search
// the parent is sPrmo_Pkey and the node is blank, so the editing buttons follow that sheet's lock
// while the lock button stays hidden until a call names the sheet on show as the node.
void frmProduct_FichaTecnica::Atualizar_Cadeado(const std::string& parent_sheet,
                                                std::string node_sheet) {
  if (node_sheet.empty()) node_sheet = kNoSheet;
  bool is_locked = false;
  bool hide_button = false;
  // The order of the cases matters. With no sheet there is nothing to lock, so editing stays
  // visible; next, a lock on the sheet on show or on the node's sheet settles the matter whatever
  // the parent is.
  if (sPrmo_Pkey.empty()) {
    hide_button = true;
  } else if (locked(conn(), sPrmo_Pkey) || locked(conn(), node_sheet)) {
    is_locked = true;
  } else if (parent_sheet.empty()) {
    // Without a parent the node cannot be edited, so it is treated as locked and the lock button
    // is hidden as well.
    hide_button = true;
    is_locked = true;
  } else {
    // The other two sheets are unlocked by now, so the parent's lock alone decides.
    is_locked = locked(conn(), parent_sheet);
  }
  cmdCadeado.SetCaption(is_locked ? "Desbloquear Ficha" : "Bloquear Ficha");
  // Hidden and not disabled, so the enabled states set by refresh_copy_commands survive a change
  // of lock.
  for (ui::CommandButton* b : {&cmdAdicionar, &cmdImportar, &cmdAlterar, &cmdRemover, &cmdCopyFrom,
                               &cmdCopyFrom_Offline, &cmdExcluir_Marcados})
    b->SetVisible(!is_locked);
  // The lock button appears only when the node is the sheet on show, so sheets below it cannot be
  // locked from here.
  const bool on_root = !hide_button && node_sheet == sPrmo_Pkey;
  cmdCadeado.SetVisible(on_root);
  cmdCadeado.SetEnabled(on_root);
}

void frmProduct_FichaTecnica::cmdNovo_Click() {
  Forms().unload<frmProduct_FichaTecnica_Novo>();
  frmProduct_FichaTecnica_Novo& dialog = Forms().renew<frmProduct_FichaTecnica_Novo>();
  dialog.Load();
  dialog.ShowModal();
  // Both results live in the dialog and must be copied before it is unloaded.
  const bool made = dialog.Sucess();
  const std::string code = dialog.Prod_Bar__Code();
  Forms().unload<frmProduct_FichaTecnica_Novo>();
  if (!made) return;
  // The new product goes through the same lookup as a typed code, which loads its tree and
  // options.
  perProduto.SetCode(code);
  perProduto.RaiseLookup(ui::kLookupCode);
}

// The grid is loaded when tab 1 is opened, for the sheet of the selected node. Any other tab
// clears sPrmo_Grid, and with no node selected nothing is loaded.
void frmProduct_FichaTecnica::tabFichaTecnica_Click() {
  if (tabFichaTecnica.Tab() != 1) {
    sPrmo_Grid.clear();
    return;
  }
  if (ui::Node* node = trvFicha.SelectedItem()) Carregar_Grid(mod_FichaTecnica::tag_sheet(*node));
}

// Returns the chosen product's key, or blank if the search ended without a choice, which
// perProduto_Search tests for.
std::string frmProduct_FichaTecnica::search_product(bool assembled_only) {
  Cls_Search_Product search;
  search.Field = "prod_desc";
  search.ReturnField = "prod_pkey";
  if (assembled_only) {
    search.SetFilterDefault(false, false, false, false, false, false, true);
    search.SetFilterEnabled(false, false, false, false, false, false, true);
  } else {
    // The two calls take the same filters in the same order: which are on at first, then which the
    // user may change. Here the third one starts off but can be switched on; in the branch above
    // only the last is on and open to change.
    search.SetFilterDefault(true, true, false, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, false, true);
  }
  return search.ShowSearch(false, false, true, true) ? search.ProductKey() : std::string();
}

// Uses get and not renew, so the existing window is reused and switched to this code.
void open_technical_sheet(const std::string& code) {
  Forms().get<frmProduct_FichaTecnica>().open_on_code(code);
}

void show_technical_sheet() {
  frmProduct_FichaTecnica& f = Forms().get<frmProduct_FichaTecnica>();
  // Loaded only if needed, because a second load would reset what is on show.
  if (!f.loaded()) f.Load();
  f.Show();
}

}  // namespace products::technical_sheet
