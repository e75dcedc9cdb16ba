/*
 * Shows the operations as a tree built from their dotted codes, to be maintained or to pick one
 * from. Each node carries the code and description in its text and the record's key in its tag,
 * and the commands work from these. Adding and changing go through a modal dialog, a rights check
 * and the store, after which the tree is read again; deleting takes the node out directly. In
 * picking mode, set by pick_operation, the editing buttons are off and closing only hides the
 * form, so the selection can still be read.
 */
#include "production/screens/routings/frmOperations_and_Activities.h"

#include <exception>
#include <memory>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/db/error.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/routings/operations_store.h"
#include "production/routings/routing_rights.h"
#include "production/screens/routings/frmOperations_and_Activities_Add.h"

namespace routings = production::routings;

namespace {

constexpr const char* kRootText = "Operações e Atividades";
constexpr ui::Color kRed = 255;
// A node whose code is this long (the tenth level) takes no children.
constexpr long kMaxParentLength = 39;

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// The message of a refusal raised by the store, else the shared error handler's.
void report(const char* source) {
  // Rethrows the exception being handled to sort it by type, so this may only be called from
  // inside a catch block; elsewhere the bare throw would end the program. A db::Error goes to the
  // shared handler even where a runtime_error is caught, as its text is not meant as a refusal.
  try {
    throw;
  } catch (const std::runtime_error& e) {
    if (dynamic_cast<const db::Error*>(&e) == nullptr) {
      warn(e.what());
      return;
    }
    Marn_Generic::HandleError(true, false, source);
  } catch (...) {
    Marn_Generic::HandleError(true, false, source);
  }
}

routings::Operation fields_of(frmOperations_and_Activities_Add& d) { return d.Fields(); }

}  // namespace

frmOperations_and_Activities::frmOperations_and_Activities()
    : ui::Form("frmOperations_and_Activities") {
  SetCaption("Operações e Atividades");
  set_mdi_child(true);
  trvNodes.SetFontName("Courier New");
  for (const char* key : {"Root", "Folha", "Open", "Closed"}) imgList.Add(-1, key);
  trvNodes.SetIcons(&imgList);
  // Keeps the folder picture in step with the branch. The root is left out because it has a
  // picture of its own.
  trvNodes.Expand = [this](ui::Node& node) {
    if (!is_root(&node)) node.SetImage("Open");
  };
  trvNodes.Collapse = [this](ui::Node& node) {
    if (!is_root(&node)) node.SetImage("Closed");
  };
  trvNodes.DblClick = [this] { trvNodes_DblClick(); };
  txtSearch.Change = [this] { LoadTree(vb::Trim(txtSearch.Text())); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(*this)
      .field("Filtrar:", txtSearch)
      .wide(trvNodes)
      .buttons({cmdAdicionar, cmdAlterar, cmdRemover, cmdAtualizar, cmdFechar});
}

void frmOperations_and_Activities::Form_Load() {
  Voq_Proc::CenterForm(*this);
  ui::BusyPointer busy;
  LoadTree({});
  SetOperationType(1);
}

// Type 1 is maintenance and type 2 picking. Any other value is stored but leaves the buttons as
// they were; closing and double-clicking then treat it like type 1.
void frmOperations_and_Activities::SetOperationType(int type) {
  operation_type_ = type;
  if (type != 1 && type != 2) return;
  for (ui::CommandButton* b : {&cmdAdicionar, &cmdAlterar, &cmdRemover, &cmdAtualizar}) {
    b->SetEnabled(type == 1);
  }
}

// The tree counts from 1 and LoadTree adds the root first, so item 1 is the root. The test
// compares addresses; a null node or an empty tree gives false.
bool frmOperations_and_Activities::is_root(const ui::Node* node) const {
  return node != nullptr && trvNodes.Count() > 0 &&
         node == &const_cast<ui::TreeView&>(trvNodes).Item(1);
}

// Takes what stands before the first " - ", so dashes in the description do no harm: "01.02 -
// Corte" has it at position 6 and yields "01.02". Text without the separator is returned whole.
std::string frmOperations_and_Activities::code_of(const ui::Node& node) {
  const long dash = vb::InStr(node.Text(), " - ");
  return vb::Trim(dash > 0 ? vb::Left(node.Text(), dash - 1) : node.Text());
}

// Cuts the code at its last dot and looks for the node with the remaining code: "01.02.03"
// searches for "01.02 - ". The separator is part of the prefix so that "01.021" does not match.
// Null means a code without a dot or a parent not in the tree.
ui::Node* frmOperations_and_Activities::FindParentNode(const std::string& code) {
  const long dot = vb::InStrRev(code, ".");
  if (dot <= 0) return nullptr;
  const std::string prefix = vb::Left(code, dot - 1) + " - ";
  for (int i = 2; i <= trvNodes.Count(); ++i) {
    if (vb::Left(trvNodes.Item(i).Text(), vb::Len(prefix)) == prefix) return &trvNodes.Item(i);
  }
  return nullptr;
}

void frmOperations_and_Activities::LoadTree(const std::string& filter) {
  std::vector<routings::OperationNode> rows;
  try {
    // The rows are read before the tree is cleared, so a failed read leaves the current nodes on
    // screen.
    rows = routings::load_operation_tree(filter);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmOperations_and_Activities.LoadTree()");
    return;
  }
  trvNodes.Clear();
  ui::Node& root = trvNodes.Add(nullptr, ui::tvwLast, {}, kRootText, "Root");
  root.SetExpanded(true);
  for (const routings::OperationNode& row : rows) {
    // Only nodes already added can be found, so a parent has to come before its children in the
    // rows. A row whose parent is not there, for instance because the filter dropped it, hangs
    // from the root.
    ui::Node* parent = FindParentNode(row.classification);
    ui::Node& node = trvNodes.Add(parent == nullptr ? &root : parent, ui::tvwChild, {},
                                  row.classification + " - " + row.desc);
    node.SetTag(row.key);
    if (row.blocking) {
      node.SetBold(true);
      node.SetForeColor(kRed);
    }
  }
  SetNodeImages();
}

// Runs once the tree is complete, since a node counts as a leaf only when no child was added under
// it.
void frmOperations_and_Activities::SetNodeImages() {
  for (int i = 1; i <= trvNodes.Count(); ++i) {
    ui::Node& node = trvNodes.Item(i);
    if (i == 1) {
      node.SetImage("Root");
    } else if (node.Children() == 0) {
      node.SetImage("Folha");
    } else {
      node.SetImage(node.Expanded() ? "Open" : "Closed");
    }
  }
}

// Empty both when nothing is selected and when the root is, as the root stands for no operation.
std::string frmOperations_and_Activities::SelectedKey() const {
  ui::Node* node = trvNodes.SelectedItem();
  return node == nullptr || is_root(node) ? std::string() : node->Tag().text_or_empty();
}

std::string frmOperations_and_Activities::SelectedText() const {
  ui::Node* node = trvNodes.SelectedItem();
  return node == nullptr || is_root(node) ? std::string() : node->Text();
}

std::vector<frmOperations_and_Activities::Picked> frmOperations_and_Activities::CheckedNodes()
    const {
  std::vector<Picked> out;
  auto& tree = const_cast<ui::TreeView&>(trvNodes);
  for (int i = 2; i <= tree.Count(); ++i) {
    if (tree.Item(i).Checked())
      out.push_back({tree.Item(i).Text(), tree.Item(i).Tag().text_or_empty()});
  }
  return out;
}

ui::Node* frmOperations_and_Activities::node_of(const std::string& key) const {
  auto& tree = const_cast<ui::TreeView&>(trvNodes);
  for (int i = 2; i <= tree.Count(); ++i) {
    if (tree.Item(i).Tag().text_or_empty() == key) return &tree.Item(i);
  }
  return nullptr;
}

// Reloading destroys the nodes, so the caller passes an index instead of a node. The node now at
// that index is selected with its ancestors opened, and the pictures are set again because
// LoadTree chose them before this expansion. An index beyond the new tree restores no selection.
void frmOperations_and_Activities::reload_at(int position) {
  LoadTree(vb::Trim(txtSearch.Text()));
  if (position < 1 || position > trvNodes.Count()) return;
  ui::Node& node = trvNodes.Item(position);
  for (ui::Node* n = &node; n != nullptr; n = n->Parent()) n->SetExpanded(true);
  SetNodeImages();
  trvNodes.SetSelectedItem(&node);
}

void frmOperations_and_Activities::cmdAdicionar_Click() {
  ui::Node* selected = trvNodes.SelectedItem();
  if (selected == nullptr) return;
  const std::string parent = is_root(selected) ? std::string() : code_of(*selected);
  // A new operation goes under the selected one, or at the top level with an empty parent when the
  // root is selected. The limit of 39 equals ten levels of three characters plus nine dots.
  if (vb::Len(parent) >= kMaxParentLength) {
    warn("Não é possível criar mais níveis!");
    return;
  }
  const int position = selected->Index();
  auto dialog = std::make_unique<frmOperations_and_Activities_Add>();
  dialog->Load();
  dialog->SetClassification(parent);
  dialog->ShowModal();
  if (dialog->Sucess()) {
    ui::BusyPointer busy;
    if (!routings::may_change_operations(security::RecordChange::Insert)) return;
    try {
      routings::add_operation(parent, fields_of(*dialog));
      reload_at(position);
    } catch (...) {
      report("frmOperations_and_Activities.cmdAdicionar_Click()");
    }
  }
  dialog->Unload();
}

void frmOperations_and_Activities::cmdAlterar_Click() {
  ui::Node* selected = trvNodes.SelectedItem();
  if (selected == nullptr) return;
  if (is_root(selected)) {
    warn("Não é possível alterar o nó raiz.");
    return;
  }
  const int position = selected->Index();
  // Key and position are copied before the dialog opens, and the later steps use only these
  // copies, as the node does not survive the reload.
  const std::string key = selected->Tag().text_or_empty();
  auto dialog = std::make_unique<frmOperations_and_Activities_Add>();
  dialog->Load();
  dialog->SetOper_Pkey(key);
  dialog->ShowModal();
  if (dialog->Sucess()) {
    ui::BusyPointer busy;
    if (!routings::may_change_operations(security::RecordChange::Edit)) return;
    try {
      // The store returns the number of rows changed; zero means the operation is gone. The tree
      // is reloaded in that case too, so the stale node disappears.
      if (routings::update_operation(key, fields_of(*dialog)) == 0) {
        warn("A operação foi excluída por outra estação de trabalho.");
      }
      reload_at(position);
    } catch (...) {
      report("frmOperations_and_Activities.cmdAlterar_Click()");
    }
  }
  dialog->Unload();
}

void frmOperations_and_Activities::cmdRemover_Click() {
  ui::Node* selected = trvNodes.SelectedItem();
  if (selected == nullptr) return;
  if (is_root(selected)) {
    warn("Não é possível excluir o nó raiz.");
    return;
  }
  // Only a node with children asks for confirmation, because the deletion takes the whole branch
  // with it.
  if (selected->Children() > 0 &&
      ui::MsgBox("Todos os itens filhos serão excluídos. Confirma exclusão?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
    return;
  }
  // The store works on the code and not on the key, since the code is what ties an operation to
  // those below it.
  const std::string code = code_of(*selected);
  try {
    // An operation still named by routes, equipment, operators or appointments stays: deleting
    // it would leave those rows pointing at nothing.
    const std::vector<std::string> uses = routings::subtree_uses(code);
    if (!uses.empty()) {
      std::string list;
      for (const std::string& u : uses) list += (list.empty() ? "" : ", ") + u;
      warn("Esta operação (ou uma abaixo dela) está em uso em " + list +
           " e não pode ser excluída.");
      return;
    }
    if (!routings::may_change_operations(security::RecordChange::Delete)) return;
    routings::remove_operation_subtree(code);
  } catch (...) {
    report("frmOperations_and_Activities.cmdRemover_Click()");
    return;
  }
  // Reached only after the store has deleted the branch, so the tree is not reloaded. The
  // selection may now be on a parent that lost its last child, which then needs the leaf picture.
  trvNodes.Remove(*selected);
  ui::Node* now = trvNodes.SelectedItem();
  if (now != nullptr && !is_root(now)) now->SetImage(now->Children() > 0 ? "Open" : "Folha");
}

void frmOperations_and_Activities::cmdAtualizar_Click() {
  ui::BusyPointer busy;
  LoadTree(vb::Trim(txtSearch.Text()));
}

void frmOperations_and_Activities::cmdFechar_Click() {
  if (operation_type_ == 2) {
    Hide();
  } else {
    Unload();
  }
}

void frmOperations_and_Activities::trvNodes_DblClick() {
  if (operation_type_ == 2) cmdFechar_Click();
}

// Returns the text and key of the operation chosen, both empty when none or the root is selected.
// An instance already open is unloaded first, so picking starts on a fresh form, and the result is
// copied before the picker itself is unloaded.
frmOperations_and_Activities::Picked pick_operation() {
  Forms().unload<frmOperations_and_Activities>();
  auto& picker = Forms().get<frmOperations_and_Activities>();
  picker.SetShowModal(true);
  picker.Load();
  // Has to follow Load, because Form_Load sets type 1 and would undo the picking mode.
  picker.SetOperationType(2);
  picker.ShowModal();
  frmOperations_and_Activities::Picked out{picker.SelectedText(), picker.SelectedKey()};
  Forms().unload<frmOperations_and_Activities>();
  return out;
}
