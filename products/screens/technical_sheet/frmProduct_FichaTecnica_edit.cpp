// The changes of a technical sheet from its form: the release and the record of every change,
// the lock, adding, removing and ordering components, copying and importing a structure. Each
// change is one transaction of the store; the messages come after it, never inside it.
#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Imp.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Modo.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Novo.h"
#include "products/screens/technical_sheet/mod_FichaTecnica.h"
#include "products/technical_sheet/sheet_store.h"
#include "security/rights/Cls_Security.h"

namespace products::technical_sheet {

namespace {

// The store calls and the TransactionScope objects in these commands all take this one session
// connection, so store calls made while a scope is open work on the connection that holds its
// transaction.
db::Connection& conn() { return Session().Connection(); }

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
// Anything other than Yes counts as a refusal, and callers then return before touching the store.
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// Shared by every case where the sheet no longer accepts the change: Missing and Locked when
// adding, a false result from remove_component, and the fallback of import_refusal.
constexpr const char* kLockedNow =
    "A ficha técnica foi bloqueada ou removida por outra estação. Nada foi alterado.";

// The tree stays disabled while a command works on the selected node.
class TreeDisabled {
 public:
  // The destructor turns the tree back on, so the many early returns of a command need no cleanup
  // of their own. It enables the tree without remembering its earlier state, so two guards on the
  // same tree must not overlap: the inner one would free it too soon.
  explicit TreeDisabled(ui::TreeView& tree) : tree_(tree) { tree_.SetEnabled(false); }
  ~TreeDisabled() { tree_.SetEnabled(true); }
  // A copy would enable the tree when destroyed, while the first guard is still meant to hold it
  // disabled.
  TreeDisabled(const TreeDisabled&) = delete;
  TreeDisabled& operator=(const TreeDisabled&) = delete;

 private:
  ui::TreeView& tree_;
};

// Builds the "[code] - [description]" form used in the records and in the import refusals, reading
// the product at each call. A key that finds no product gives "[] - []", so a message can still be
// composed.
std::string named(const std::string& product_key) {
  const std::optional<ProductHead> p = product(conn(), product_key);
  return p ? "[" + p->code + "] - [" + p->description + "]" : "[] - []";
}

}  // namespace

// --- Release and record -----------------------------------------------------------------------

bool frmProduct_FichaTecnica::Autorizar_Alteracao() {
  // A user kept from an earlier release answers for every later change, so the dialog is not
  // repeated. Commands call this before they write, and record_change relies on the user it leaves
  // behind.
  if (!vb::Trim(sAutorizador()).empty()) return true;
  Cls_Security security;
  security.AddPendencia(
      "A criação ou alteração de ficha técnica exige liberação por usuário autorizado. As "
      "credenciais serão solicitadas apenas uma vez e valerão por toda a sessão.",
      1, "PODE ALTERAR FICHA TECNICA");
  const std::string memo = "Alteração de Ficha Técnica:\r\nProduto: [" +
                           vb::Trim(perProduto.Code()) + "] - [" + perProduto.Description() +
                           "]Prod_Pkey: " + sProd_Pkey;
  std::string event;
  if (security.VerifyPendencias(memo, vb::Trim(perProduto.Code()), "", event)) {
    // A release given without the dialog (the user holds the function) names the user.
    sAutorizador() =
        !security.ValidateUserPkey().empty() ? security.ValidateUserPkey() : Session().UserKey;
  }
  // The result is judged by the user kept, not by the answer of VerifyPendencias: a blank key
  // counts as no release, and the next change asks again.
  return !vb::Trim(sAutorizador()).empty();
}

// Call it after Autorizar_Alteracao has returned true, because the user it kept is handed over
// here as the one who releases the entry. Call it also outside the change's own transaction, since
// it may show a message.
void frmProduct_FichaTecnica::record_change(const std::string& text) {
  Cls_Security security;
  security.AddPendencia(text, 1);
  std::string event;
  // Written after the change's transaction and released at once by the user kept; a failure
  // to record is reported by the error handler, the change stays made.
  if (!security.VerifyPendencias("Alteração de Ficha Técnica", vb::Trim(perProduto.Code()), "",
                                 event, false, sAutorizador()))
    warn("A alteração foi gravada, mas não pôde ser registrada nos eventos de segurança.");
}

void frmProduct_FichaTecnica::cmdCadeado_Click() {
  // The state comes from the store and not from the padlock on the form, which may be out of date
  // if another station changed it. It decides both which right is demanded and which way the lock
  // is switched.
  const bool was_locked = locked(conn(), sPrmo_Pkey);
  Cls_Security security;
  // Locking and unlocking are separate rights. Neither uses the user kept by Autorizar_Alteracao,
  // so a release to change the sheet does not extend to its lock.
  if (was_locked)
    security.AddPendencia("O desbloqueio da ficha técnica exige autorização.", 1,
                          "DESBLOQUEAR FICHA TECNICA");
  else
    security.AddPendencia("O bloqueio da ficha técnica exige autorização.", 1,
                          "BLOQUEAR FICHA TECNICA");
  std::string event;
  if (security.VerifyPendencias("", perProduto.Code(), "", event))
    set_locked(conn(), sPrmo_Pkey, !was_locked);
  // Runs after a refusal too, so the padlock is brought up to date in either case.
  Atualizar_Cadeado(sPrmo_Pkey, "");
}

// --- Adding -----------------------------------------------------------------------------------

int frmProduct_FichaTecnica::Obter_Modo_Ficha() {
  // The mode is 1 while undecided, 2 for on-line and 3 for off-line. With just the root in the
  // tree there is no component to read it from, so the value held in iModo_Ficha, perhaps just set
  // by choose_mode, is the answer.
  if (trvFicha.Count() <= 1) return iModo_Ficha;
  const ui::Node* first = trvFicha.Item(1).Child();
  if (first == nullptr) return iModo_Ficha;
  // Once the sheet has components, the colour of the first one under the root decides for the
  // whole tree. A change to how nodes are painted therefore changes the mode of later additions.
  return first->BackColor() == mod_FichaTecnica::kOnlineColor ? 2 : 3;
}

// Settles whether additions are on-line or off-line, asking the user only when the sheet does not
// tell yet. False means the dialog was not confirmed, and the caller must then add nothing.
bool frmProduct_FichaTecnica::choose_mode(bool offer_phantom, bool& phantom) {
  // Reset first, or a choice made for an earlier empty sheet would be returned by Obter_Modo_Ficha
  // and the question skipped.
  iModo_Ficha = 1;
  phantom = false;
  if (Obter_Modo_Ficha() != 1) return true;
  Forms().unload<frmProduct_FichaTecnica_Modo>();
  frmProduct_FichaTecnica_Modo& mode = Forms().renew<frmProduct_FichaTecnica_Modo>();
  mode.Load();
  mode.chkFantasma.SetVisible(offer_phantom);
  mode.ShowModal();
  const bool confirmed = mode.Sucess();
  if (confirmed) {
    if (mode.optOnline.Value()) iModo_Ficha = 2;
    if (mode.optOffline.Value()) iModo_Ficha = 3;
    // The hidden box is not trusted alone: where the phantom option was not offered, as in the
    // import, the flag stays false whatever the box holds.
    phantom = offer_phantom && mode.chkFantasma.Value() == ui::vbChecked;
  }
  Forms().unload<frmProduct_FichaTecnica_Modo>();
  return confirmed;
}

// Describes the place of the new component: the selected node, its sheet, and the node above it.
// For the root the parent fields keep their defaults. The caller still has to fill in the
// component and its own options.
AddRequest frmProduct_FichaTecnica::request_below(const ui::Node& node) {
  AddRequest r;
  r.node_product = mod_FichaTecnica::tag_product(node);
  r.node_sheet = mod_FichaTecnica::tag_sheet(node);
  if (node.Parent() != nullptr) {
    r.parent_product = mod_FichaTecnica::tag_product(*node.Parent());
    r.parent_sheet = mod_FichaTecnica::tag_sheet(*node.Parent());
  }
  // Must be read after choose_mode, because on a sheet without components this is where the user's
  // choice reaches the request.
  r.offline = Obter_Modo_Ficha() == 3;
  return r;
}

void frmProduct_FichaTecnica::cmdAdicionar_Click() {
  ui::Node* node = trvFicha.SelectedItem();
  if (node == nullptr) return;
  // Taken before the first dialog, so the selection cannot be moved by the user while the node
  // pointer is in use. It lasts to the end of the method, past the reload.
  TreeDisabled disabled(trvFicha);
  if (!Autorizar_Alteracao()) return;
  bool phantom = false;
  if (!choose_mode(true, phantom)) return;
  const std::string chosen = search_product(false);
  if (chosen.empty()) return refresh_copy_commands();
  AddRequest r = request_below(*node);
  r.component = chosen;
  r.phantom = phantom;
  // Declared outside the block so that the busy pointer is gone before any message appears.
  AddResult result;
  {
    ui::BusyPointer busy;
    result = add_component(conn(), r);
  }
  // Each refusal returns here, so nothing is recorded and the tree is not reloaded. Only Added
  // falls through to the record.
  switch (result.outcome) {
    case AddOutcome::Inactive:
      return warn(
          "O produto selecionado encontra-se em situação cadastral INATIVO. Para utilizar este "
          "produto solicite ao administrador do sistema a sua alteração cadastral para ATIVO.");
    case AddOutcome::Self:
      return warn(
          "O produto escolhido gerou um ciclo infinito. O produto pai não pode participar da "
          "própria composição.");
    case AddOutcome::Parent:
      return warn(
          "O produto pai não pode participar da composição de um filho, pois isto gera uma "
          "relação recursiva infinita.");
    case AddOutcome::Cycle:
      return warn(
          "O produto pai aparece na estrutura do filho em algum momento na sua composição. Isto "
          "impede que o produto seja adicionado à estrutura, pois causaria ligações recursivas "
          "infinitas entre pai e filho.");
    case AddOutcome::Duplicate:
      return warn(
          "O componente selecionado já faz parte desta composição, não podendo ser adicionado "
          "novamente.");
    case AddOutcome::Missing:
    case AddOutcome::Locked:
      return warn(kLockedNow);
    case AddOutcome::Added:
      break;
  }
  record_change("O produto " + named(chosen) + " foi adicionado à ficha técnica.");
  reload_tree_keeping_selection();
  refresh_copy_commands();
}

// --- Removing, ordering, opening ----------------------------------------------------------------

std::string frmProduct_FichaTecnica::node_parent_sheet(const ui::Node& node) const {
  // A component is a row of the sheet of the node above it, so that sheet, and not the node's own,
  // is the one to remove it from. The root belongs to no sheet and gives an empty key.
  return node.Parent() ? mod_FichaTecnica::tag_sheet(*node.Parent()) : std::string();
}

void frmProduct_FichaTecnica::cmdRemover_Click() {
  if (!Autorizar_Alteracao()) return;
  ui::Node* node = trvFicha.SelectedItem();
  // The root is the product of the sheet itself and is part of no structure here, so there is
  // nothing to remove it from.
  if (node == nullptr || node->Parent() == nullptr) return;
  const std::string component = mod_FichaTecnica::tag_product(*node);
  const std::optional<ProductHead> child = product(conn(), component);
  const std::optional<ProductHead> parent =
      product(conn(), mod_FichaTecnica::tag_product(*node->Parent()));
  if (!ask("Deseja remover [" + vb::UCase(child ? child->description : "") + "] da estrutura de [" +
           vb::UCase(parent ? parent->description : "") + "] ?"))
    return;
  // Starts false, so the record is written only if remove_component reports success. The node is
  // not used after this step, as the reload below rebuilds the tree.
  bool removed = false;
  {
    ui::BusyPointer busy;
    removed = remove_component(conn(), node_parent_sheet(*node), component);
  }
  if (!removed) {
    warn(kLockedNow);
  } else {
    record_change("O produto " + named(component) + " foi excluído da ficha técnica.");
  }
  reload_tree();
  refresh_copy_commands();
}

void frmProduct_FichaTecnica::cmdExcluir_Marcados_Click() {
  if (!Autorizar_Alteracao()) return;
  // Holds component keys, without repeats. If the same component stands on two marked rows, a
  // second removal would find nothing left and fail the whole batch.
  std::vector<std::string> marked;
  for (int r = 1; r < Grid.Rows(); ++r)
    if (vb::UCase(Grid.TextMatrix(r, col::Sel)) == "X") {
      // One removal takes every row of its component.
      const std::string& key = Grid.TextMatrix(r, col::ProdPkey);
      if (std::none_of(marked.begin(), marked.end(),
                       [&](const std::string& k) { return same_key(k, key); }))
        marked.push_back(key);
    }
  if (marked.empty()) return warn("Nenhum produto foi marcado para exclusão.");
  if (!ask("Confirma exclusão dos produtos marcados?\r\n\r\nATENÇÃO: Revise com cautela os "
           "produtos marcados para exclusão. O processo de exclusão é irreversível."))
    return;
  const std::string sheet = sPrmo_Grid;
  // Every marked row or none: one transaction, the records once it is committed.
  bool removed = true;
  {
    ui::BusyPointer busy;
    Marn_Generic::TransactionScope tx(conn(),
                                      "frmProduct_FichaTecnica.cmdExcluir_Marcados_Click()");
    // The first failure stops further removals, because the && no longer calls remove_component.
    // With A, B and C marked and B failing, C is not tried and the scope closes without commit, so
    // A stays in the sheet as well.
    for (const std::string& component : marked)
      removed = removed && remove_component(conn(), sheet, component);
    if (removed) tx.commit();
  }
  if (removed)
    for (const std::string& component : marked)
      record_change("O produto " + named(component) + " foi excluído da ficha técnica.");
  if (!removed) warn(kLockedNow);
  reload_tree();
  tabFichaTecnica.SetTab(0);
  tabFichaTecnica_Click();
  refresh_copy_commands();
}

void frmProduct_FichaTecnica::Gravar_Ordem_Grid() {
  std::vector<std::string> keys;
  // Row 0 is the header. The item keys are collected from top to bottom, and their position in
  // this list is the order that gets stored, so the grid must already show the wanted order.
  for (int r = 1; r < Grid.Rows(); ++r) keys.push_back(Grid.TextMatrix(r, col::PrmiPkey));
  write_order(conn(), keys);
}

void frmProduct_FichaTecnica::cmdUP_Click() {
  // The row is moved in the grid first; Gravar_Ordem_Grid then reads the keys back from it.
  mod_Shared::MoveGridRowUp(Grid, Grid.Row());
  Gravar_Ordem_Grid();
}

void frmProduct_FichaTecnica::cmdDown_Click() {
  mod_Shared::MoveGridRowDown(Grid, Grid.Row());
  Gravar_Ordem_Grid();
}

void frmProduct_FichaTecnica::cmdOrdenar_Click(int index) {
  if (sPrmo_Grid.empty()) return;
  // The index must be 0 to 3. The caption of the button goes into the question, so the order of
  // this array has to follow the button indexes.
  const ui::CommandButton* buttons[] = {&cmdOrdenar0, &cmdOrdenar1, &cmdOrdenar2, &cmdOrdenar3};
  if (!ask("Confirma ordenação da ficha técnica por " + buttons[index]->Caption() + "?")) return;
  {
    ui::BusyPointer busy;
    // Indexes 0 and 1 sort by description, 2 and 3 by code; the last argument is true for 0 and 3.
    // Button 2, for example, gives Code with false.
    sort_sheet(conn(), sPrmo_Grid, index < 2 ? SortColumn::Description : SortColumn::Code,
               index == 0 || index == 3);
  }
  // The grid may show the sheet of a lower node; the tree is rebuilt here only when the sorted
  // sheet is the form's main one. The grid is refreshed in both cases.
  if (same_key(sPrmo_Grid, sPrmo_Pkey)) reload_tree();
  tabFichaTecnica_Click();
}

void frmProduct_FichaTecnica::cmdAlterar_Click() {
  ui::Node* node = trvFicha.SelectedItem();
  if (node == nullptr) return;
  const std::string key = mod_FichaTecnica::tag_product(*node);
  // The root and any node with components open in the assembled product dialog, while a node
  // without components opens in the ordinary product card.
  if (node->Children() > 0 || node->Parent() == nullptr) {
    Forms().unload<frmProduct_FichaTecnica_Novo>();
    frmProduct_FichaTecnica_Novo& dialog = Forms().renew<frmProduct_FichaTecnica_Novo>();
    dialog.Load();
    dialog.VoqLoad(key);
    dialog.ShowModal();
    // Read before the unload, which ends the dialog's state. A saved change repeats the product
    // lookup so that the form takes in the new data.
    const bool saved = dialog.Sucess();
    Forms().unload<frmProduct_FichaTecnica_Novo>();
    if (saved) perProduto.RaiseLookup(ui::kLookupCode);
    return;
  }
  Forms().unload<frmProduct_New>();
  frmProduct_New& card = Forms().renew<frmProduct_New>();
  card.Load();
  card.VoqLoad(key);
  card.ShowModal();
}

// --- Copying and importing -------------------------------------------------------------------

void frmProduct_FichaTecnica::cmdCopyFrom_Click() { copy_structure(false); }

void frmProduct_FichaTecnica::cmdCopyFrom_Offline_Click() { copy_structure(true); }

// Both copy commands come here and differ in the store call and in the word written to the record.
// The target is the form's product, not the node selected in the tree.
void frmProduct_FichaTecnica::copy_structure(bool offline) {
  const std::string source = search_product(true);
  if (source.empty()) return;
  if (!ask("Confirma importação de estrutura?")) return;
  // A copy changes the sheet as an addition does: it needs the same release and is recorded.
  if (!Autorizar_Alteracao()) return;
  CopyResult r;
  {
    ui::BusyPointer busy;
    r = offline ? copy_offline_from(conn(), sProd_Pkey, source)
                : copy_online(conn(), sProd_Pkey, source);
  }
  // Told once the transaction is over. A source without items copies nothing on line either.
  if (r.outcome == CopyOutcome::NothingToCopy && offline)
    warn("O produto selecionado não possui estrutura a ser copiada.");
  if (r.outcome == CopyOutcome::Cycle)
    warn(
        "O produto atual faz parte da estrutura do produto selecionado. A cópia causaria "
        "ligações recursivas infinitas entre pai e filho.");
  if (r.outcome == CopyOutcome::Copied)
    record_change("A estrutura do produto " + named(source) + " foi copiada (" +
                  (offline ? "OFF-LINE" : "ON-LINE") + ") para a ficha técnica.");
  // Done for every outcome, so the tree shows what the store holds even when the copy was refused.
  reload_tree();
  cmdCopyFrom.SetEnabled(false);
  cmdCopyFrom_Offline.SetEnabled(false);
  cboStatusOP.SetEnabled(!sPrmo_Pkey.empty());
}

namespace {

// What an import row's refusal tells the user, naming the row's product.
std::string import_refusal(AddOutcome outcome, const std::string& name) {
  // Without a default, every outcome is listed, which lets the compiler point out a new one.
  // Inactive shares the general text because the import asks the store not to refuse inactive
  // products.
  switch (outcome) {
    case AddOutcome::Self:
      return "O produto " + name +
             " gerou um ciclo infinito. O produto pai não pode participar da própria composição.";
    case AddOutcome::Parent:
      return "O produto pai " + name +
             " não pode participar da composição de um filho, pois isto gera uma relação "
             "recursiva infinita.";
    case AddOutcome::Cycle:
      return "O produto pai aparece na estrutura do filho em algum momento na sua composição. "
             "Isto impede que o produto seja adicionado à estrutura, pois causaria ligações "
             "recursivas infinitas entre pai e filho.";
    case AddOutcome::Duplicate:
      return "O componente " + name +
             " já faz parte desta composição, não podendo ser adicionado novamente.";
    case AddOutcome::Added:
      return {};
    case AddOutcome::Inactive:
    case AddOutcome::Missing:
    case AddOutcome::Locked:
      break;
  }
  return kLockedNow;
}

}  // namespace

void frmProduct_FichaTecnica::cmdImportar_Click() {
  ui::Node* node = trvFicha.SelectedItem();
  if (node == nullptr) return;
  {
    // Guards this inner block alone, so the tree is enabled again before refresh_copy_commands
    // runs.
    TreeDisabled disabled(trvFicha);
    if (!Autorizar_Alteracao()) return;
    bool phantom = false;
    if (!choose_mode(false, phantom)) return;
    frmProduct_FichaTecnica_Imp& dialog = Forms().get<frmProduct_FichaTecnica_Imp>();
    if (!dialog.loaded()) dialog.Load();
    dialog.ShowModal();
    // The dialog may have been unloaded while it was shown, so loaded() is tested before its
    // result is read.
    if (dialog.loaded() && dialog.Sucess()) {
      AddRequest r = request_below(*node);
      r.refuse_inactive = false;
      r.unit_cost = 0;
      // The whole list in one transaction, so that a failure leaves none of it half imported;
      // the refusals and the records come once it is committed.
      std::vector<std::pair<AddOutcome, std::string>> outcomes;
      {
        ui::BusyPointer busy;
        Marn_Generic::TransactionScope tx(conn(), "frmProduct_FichaTecnica.cmdImportar_Click()");
        // One request is reused for all rows, with just the component and quantity replaced. A
        // refused row does not stop the rest: with a duplicate in second place, the first and
        // third can still be added.
        for (const frmProduct_FichaTecnica_Imp::Marked& m : dialog.marked_rows()) {
          r.component = m.key;
          r.qty = m.qty;
          const AddResult result =
              add_component(conn(), r, "frmProduct_FichaTecnica.cmdImportar_Click()");
          // Later rows go into the sheet this one went into.
          if (result.outcome == AddOutcome::Added) r.node_sheet = result.sheet;
          outcomes.emplace_back(result.outcome, m.key);
          // A locked sheet would refuse the remaining rows too, so the loop ends and the user gets
          // this message once rather than once per row.
          if (result.outcome == AddOutcome::Locked) break;
        }
        tx.commit();
      }
      // Follows the order of the list and pairs each key with its own outcome, so additions are
      // recorded one by one and each refusal names its product.
      for (const auto& [outcome, key] : outcomes) {
        if (outcome == AddOutcome::Added)
          record_change("O produto " + named(key) + " foi adicionado à ficha técnica.");
        else
          warn(import_refusal(outcome, named(key)));
      }
      reload_tree_keeping_selection();
    }
  }
  refresh_copy_commands();
}

}  // namespace products::technical_sheet
