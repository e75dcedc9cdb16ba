/*
 * Runs the screen on which the critical routes of one product are viewed and changed. A lookup in
 * perProdutos sets current_ through SetCurrentKey, which also fills the component list. LoadRoute
 * then shows the steps of a master and child pair: an empty master means the product's own route,
 * a filled one the route of a component inside that product. The buttons work on whichever tab is
 * in front, and the writes made here first ask may_change_routes. Removing and pasting read the
 * list again afterwards, so the screen shows what is stored.
 */
#include "production/screens/routings/frmCritical_Process_Flow.h"

#include <memory>
#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/routings/routing_rights.h"
#include "production/screens/routings/frmCritical_Process_Flow_AddEvent_New.h"
#include "production/screens/routings/frmCritical_Process_Flow_AddRemove.h"
#include "production/screens/routings/frmCritical_Process_Flow_CopyTo.h"

namespace routings = production::routings;

namespace {

constexpr const char* kAllGroups = "<TODOS>";

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// Both step lists share this layout, and LoadRoute fills it by position. Sequence is column 0,
// operation 1, main equipment and time 2 and 3, the five alternates take 4 to 13, and the hidden
// columns start at 14, which is kStepKey. A column added before the hidden ones shifts that
// constant and the positions computed in LoadRoute.
void route_columns(ui::ListView& list) {
  list.SetView(ui::lvwReport);
  list.SetFullRowSelect(true);
  list.AddColumn(-1, {}, "Sequ", 600);
  list.AddColumn(-1, {}, "Operação", 2200);
  list.AddColumn(-1, {}, "Equipamento", 2200);
  list.AddColumn(-1, {}, "Tempo Padrão", 1200, ui::lvwColumnRight);
  for (int n = 1; n <= 5; ++n) {
    list.AddColumn(-1, {}, "Equipamento Alternativo " + std::to_string(n), 2200);
    list.AddColumn(-1, {}, "Tempo Padrão " + std::to_string(n), 1200, ui::lvwColumnRight);
  }
  for (const char* hidden : {"prfl_pkey", "prfl_ouqu_fkey", "prfl_oper_fkey"}) {
    list.AddColumn(-1, {}, hidden, 0);
  }
}

// Returns an empty string when nothing is selected, so callers need only one test for "no step".
std::string selected_step(ui::ListView& list) {
  ui::ListItem* item = list.SelectedItem();
  return item == nullptr ? std::string() : item->SubItems(frmCritical_Process_Flow::kStepKey);
}

}  // namespace

frmCritical_Process_Flow::frmCritical_Process_Flow() : ui::Form("frmCritical_Process_Flow") {
  SetCaption("Rota Crítica do Processo");
  set_mdi_child(true);
  perProdutos.SetCodeWidth(14);
  perProdutos.Search = [this](std::string& key, bool& found, int mode) {
    perProdutos_Search(key, found, mode);
  };
  perProdutos.Reset = [this] { SetCurrentKey({}); };
  tabRota.SetTabCaption(0, "Processo nos Componentes do Produto");
  tabRota.SetTabCaption(1, "Processo no Produto");
  tabRota.TabClick = [this](int) { tabRota_Click(); };
  lvwItens.SetView(ui::lvwReport);
  lvwItens.SetFullRowSelect(true);
  lvwItens.AddColumn(-1, {}, "Compronente", 3000);
  // The order has to match kProduct, kCompositionItem and kSheetItem (1, 2, 3), since column 0
  // holds the description.
  for (const char* hidden : {"prod_pkey", "prit_pkey", "prmi_pkey"})
    lvwItens.AddColumn(-1, {}, hidden, 0);
  lvwItens.ItemClick = [this](ui::ListItem& item) { lvwItens_ItemClick(&item); };
  route_columns(lvwRota);
  route_columns(lvwRota_Acabado);
  // A double click on the empty part of the list is ignored here; cmdAlterar_Click would answer it
  // with a warning.
  lvwRota.DblClick = [this] {
    if (lvwRota.SelectedItem() != nullptr) cmdAlterar_Click();
  };
  // Without a product there is no route to filter, so choosing a group, also while the form is
  // being set up, reads nothing. Only the product's own route is read again.
  cboGrupo.Click = [this] {
    if (!current_.empty()) LoadRoute({}, current_);
  };
  cmdAddRemove.SetEnabled(false);
  // Stays disabled until cmdCopy_Click has filled copied_, which is why cmdPaste_Click does not
  // test for an empty copy.
  cmdPaste.SetEnabled(false);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdCopy.Click = [this] { cmdCopy_Click(); };
  cmdPaste.Click = [this] { cmdPaste_Click(); };
  cmdCopyTo.Click = [this] { cmdCopyTo_Click(); };
  cmdAddRemove.Click = [this] { cmdAddRemove_Click(); };
  cmdFechar.Click = [this] { Unload(); };

  ui::Placement form(*this);
  form.field("Produto:", perProdutos).wide(tabRota);
  form.buttons({cmdSalvar, cmdAlterar, cmdRemover, cmdCopy, cmdPaste, cmdCopyTo, cmdFechar});
  ui::Placement components(tabRota, 0);
  components.row().field("Componentes:", lvwItens).field(cmdAddRemove);
  components.wide(panItem).wide(lvwRota);
  ui::Placement own(tabRota, 1);
  own.field("Exibir Rotas do Grupo:", cboGrupo).wide(lvwRota_Acabado);
}

void frmCritical_Process_Flow::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboGrupo.Clear();
  // This entry must come first, because group() reads index 0 as "no filter". It is added outside
  // the try, so the box has a valid entry to select even when reading the groups fails.
  cboGrupo.AddItem(kAllGroups);
  try {
    for (const std::string& g : routings::route_groups()) cboGrupo.AddItem(g);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow.Form_Load()");
  }
  cboGrupo.SetListIndex(0);
  tabRota.SetTab(1);
  // Called directly so that the copy buttons match the starting tab whether or not SetTab raises
  // the click itself.
  tabRota_Click();
}

// Index 0 is the entry for all groups and a negative index means no choice; both give an empty
// group. The first real group sits at index 1.
std::string frmCritical_Process_Flow::group() const {
  return cboGrupo.ListIndex() > 0 ? vb::Trim(cboGrupo.Text()) : std::string();
}

// The key is trimmed first, so one made only of spaces counts as no product. Without a product the
// components and both step lists are emptied; with one, only the components are read here, and the
// caller loads the route.
void frmCritical_Process_Flow::SetCurrentKey(const std::string& key) {
  current_ = vb::Trim(key);
  cmdAddRemove.SetEnabled(!current_.empty());
  if (current_.empty()) {
    lvwItens.ClearItems();
    ClearItem();
  } else {
    LoadComponents();
  }
}

void frmCritical_Process_Flow::ClearItem() {
  panItem.SetCaption("");
  lvwRota.ClearItems();
  lvwRota_Acabado.ClearItems();
}

// In search mode the user picks from the search window, and the code and description are then read
// by key; otherwise the typed code is looked up. An abandoned search leaves key and found as the
// caller passed them. A typed code that matches no product gives an empty key, which clears the
// screen through SetCurrentKey.
void frmCritical_Process_Flow::perProdutos_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, false, true);
    if (search.ShowSearch(false, false, true, true) && !search.ProductKey().empty()) {
      const auto p = routings::product_by_key(search.ProductKey());
      key = search.ProductKey();
      perProdutos.SetCode(p ? p->code : std::string());
      perProdutos.SetDescription(p ? p->desc : std::string());
      found = p.has_value() && !p->desc.empty();
    }
  } else {
    const auto p = routings::product_by_code(perProdutos.Code());
    perProdutos.SetDescription(p ? p->desc : std::string());
    key = p ? p->key : std::string();
    found = p.has_value();
  }
  // Has to run before LoadRoute, which takes its product from current_.
  SetCurrentKey(key);
  if (found) LoadRoute({}, current_);
}

// The hidden keys stored with each row are what the step dialog, copy and paste later use to tell
// where a route belongs, so a row without them could not be edited.
void frmCritical_Process_Flow::LoadComponents() {
  lvwItens.ClearItems();
  try {
    for (const routings::RouteComponent& c : routings::route_components(current_)) {
      ui::ListItem& item = lvwItens.AddItem(-1, {}, c.desc);
      item.SetSubItems(kProduct, c.product);
      item.SetSubItems(kCompositionItem, c.composition_item);
      item.SetSubItems(kSheetItem, c.sheet_item);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow.LoadComponents()");
  }
}

void frmCritical_Process_Flow::LoadRoute(const std::string& master, const std::string& child) {
  ui::BusyPointer busy;
  // The master alone decides the list: empty goes to the product's own tab, filled to the
  // component tab.
  ui::ListView& list = master.empty() ? lvwRota_Acabado : lvwRota;
  list.ClearItems();
  try {
    for (const routings::RouteStepRow& r : routings::route_steps({master, child}, group())) {
      ui::ListItem& item = list.AddItem(-1, {}, std::to_string(r.sequence));
      item.SetSubItems(1, r.operation);
      // Entry n of the arrays goes to columns 2 + 2n and 3 + 2n: n = 0, the main equipment, to 2
      // and 3, and n = 5, the last alternate, to 12 and 13, just before kStepKey at 14.
      for (int n = 0; n < 6; ++n) {
        item.SetSubItems(2 + 2 * n, r.equipment[static_cast<std::size_t>(n)]);
        item.SetSubItems(3 + 2 * n,
                         vb::Format(db::Value(r.times[static_cast<std::size_t>(n)]), "Standard"));
      }
      item.SetSubItems(kStepKey, r.key);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow.LoadRoute()");
  }
}

void frmCritical_Process_Flow::lvwItens_ItemClick(ui::ListItem* item) {
  if (item == nullptr) return;
  panItem.SetCaption(item->Text());
  // The product is the master and the component the child, so a route belongs to the pair, not to
  // the component alone.
  LoadRoute(current_, item->SubItems(kProduct));
}

void frmCritical_Process_Flow::tabRota_Click() {
  cmdCopy.SetVisible(component_tab());
  cmdPaste.SetVisible(component_tab());
  cmdCopyTo.SetVisible(!component_tab());
}

// The caller must make sure a component is selected when the component tab is in front, because
// its row is read without a test. Any earlier instance is unloaded first so that no old values
// remain. Load comes before VoqLoad, since Form_Load fills the equipment lists in which VoqLoad
// looks up its keys.
bool frmCritical_Process_Flow::open_step(const std::string& key) {
  ui::ListItem* component = lvwItens.SelectedItem();
  Forms().unload<frmCritical_Process_Flow_AddEvent_New>();
  auto& dialog = Forms().get<frmCritical_Process_Flow_AddEvent_New>();
  dialog.Load();
  if (component_tab()) {
    dialog.SetPrit_Fkey(component->SubItems(kCompositionItem));
    dialog.SetPrmi_Fkey(component->SubItems(kSheetItem));
    dialog.SetMaster_Prod_Fkey(current_);
    dialog.SetChild_Prod_Fkey(component->SubItems(kProduct));
  } else {
    // The master stays empty, which marks the step as part of the product's own route, as in
    // LoadRoute.
    dialog.SetChild_Prod_Fkey(current_);
  }
  if (!key.empty()) dialog.VoqLoad(key);
  dialog.ShowModal();
  // The dialog only hides itself on closing, so its result can still be read here; it has to be
  // read before the unload.
  const bool saved = dialog.Sucess();
  Forms().unload<frmCritical_Process_Flow_AddEvent_New>();
  return saved;
}

// On the component tab with nothing selected there is no pair to read, and the list is left as it
// is.
void frmCritical_Process_Flow::reload_tab() {
  if (!component_tab()) {
    LoadRoute({}, current_);
  } else if (ui::ListItem* component = lvwItens.SelectedItem()) {
    LoadRoute(current_, component->SubItems(kProduct));
  }
}

void frmCritical_Process_Flow::cmdSalvar_Click() {
  // A component is needed on the component tab. On the other tab the product is enough; without
  // one the component list is empty, so the same test catches that case too.
  if ((current_.empty() || component_tab()) && lvwItens.SelectedItem() == nullptr) {
    warn("É necessário selecionar um componente primeiro.");
    return;
  }
  if (open_step({})) reload_tab();
}

void frmCritical_Process_Flow::cmdAlterar_Click() {
  // Tested before the step because open_step reads the selected component's row on this tab.
  if (component_tab() && lvwItens.SelectedItem() == nullptr) {
    warn("É necessário selecionar um componente primeiro.");
    return;
  }
  const std::string key = selected_step(component_tab() ? lvwRota : lvwRota_Acabado);
  if (key.empty()) {
    warn("Selecione primeiro a etapa na rota crítica a ser alterada.");
    return;
  }
  if (open_step(key)) reload_tab();
}

void frmCritical_Process_Flow::cmdRemover_Click() {
  if (ui::MsgBox("Deseja excluir esse item da rota?", ui::vbYesNo + ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes) {
    return;
  }
  const std::string key = selected_step(component_tab() ? lvwRota : lvwRota_Acabado);
  if (key.empty()) return;
  if (!routings::may_change_routes(security::RecordChange::Delete)) return;
  try {
    routings::delete_step(key);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow.cmdRemover_Click()");
  }
  // Also runs after a failed delete, so the list shows what is really stored.
  reload_tab();
}

void frmCritical_Process_Flow::cmdCopy_Click() {
  ui::ListItem* component = lvwItens.SelectedItem();
  if (component == nullptr) {
    warn("É necessário selecionar o componente a ser copiado primeiro.");
    return;
  }
  // Only the two product keys are kept, not the steps. The copy outlives a change of product, so a
  // route can be pasted onto a component of another product.
  copied_ = {current_, component->SubItems(kProduct)};
  cmdPaste.SetEnabled(true);
  ui::MsgBox(
      "A estrutura foi copiada. Vá até um novo compoenente e escolha \"COLAR\" para repetir a "
      "mesma estrutura.",
      ui::vbInformation, core::kAppTitle);
}

void frmCritical_Process_Flow::cmdPaste_Click() {
  ui::ListItem* component = lvwItens.SelectedItem();
  if (component == nullptr) {
    warn("É necessário selecionar o componente que receberá os dados copiados primeiro.");
    return;
  }
  if (ui::MsgBox("Confirma a inclusão do fluxo copiado neste componente?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
    return;
  }
  if (!routings::may_change_routes(security::RecordChange::Insert)) return;
  try {
    // The target carries the composition and sheet item keys as well as the product pair, the same
    // place data that open_step hands to the dialog for a new component step.
    routings::paste_route(copied_, {{current_, component->SubItems(kProduct)},
                                    component->SubItems(kCompositionItem),
                                    component->SubItems(kSheetItem)});
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow.PasteRoute()");
  }
  LoadRoute(current_, component->SubItems(kProduct));
}

void frmCritical_Process_Flow::cmdAddRemove_Click() {
  if (current_.empty()) return;
  ClearItem();
  auto dialog = std::make_unique<frmCritical_Process_Flow_AddRemove>();
  dialog->Load();
  dialog->VoqLoad(current_);
  dialog->ShowModal();
  // Only a confirmed choice deletes the routes of the components taken off the list.
  if (!dialog->Sucess()) return;
  std::vector<std::string> kept;
  // List items count from 1, so the last index is ItemCount itself.
  for (int i = 1; i <= lvwItens.ItemCount(); ++i)
    kept.push_back(lvwItens.Item(i).SubItems(kProduct));
  if (!routings::may_change_routes(security::RecordChange::Edit)) return;
  try {
    routings::delete_routes_not_in(current_, kept);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow.cmdAddRemove_Click()");
  }
}

void frmCritical_Process_Flow::cmdCopyTo_Click() {
  // Tests the list as filtered, so a product whose steps all lie in other groups is refused until
  // the group is changed.
  if (lvwRota_Acabado.ItemCount() == 0) {
    warn("Selecione um produto que contenah fluxo primeiro.");
    return;
  }
  auto dialog = std::make_unique<frmCritical_Process_Flow_CopyTo>();
  dialog->Load();
  // An empty group, from the entry for all groups, is handed on as no filter.
  dialog->SetGrupo(group());
  dialog->SetProd_Pkey(current_);
  dialog->ShowModal();
}
