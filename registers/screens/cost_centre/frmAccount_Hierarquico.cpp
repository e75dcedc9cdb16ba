/*
 * Shows the cost centres as a tree and adds, changes or removes them through the store. Load_Tree
 * rebuilds the nodes: each one below the root carries its key in the tag and "classification -
 * description" as its text, and the other methods read both back from there. operation_type_
 * decides the use of the form: 1 edits the tree, while 2 turns the editing buttons off and lets
 * the user pick a node, which the caller reads with SelectedKey or SelectedText. Changes go to the
 * store before the tree shows them.
 */
#include "registers/screens/cost_centre/frmAccount_Hierarquico.h"

#include <memory>
#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/cost_centre/cost_centre_store.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico_Add.h"

namespace cc = registers::cost_centres;

namespace {

constexpr const char* kRootText = "Centros de Custo";
constexpr ui::Color kRed = 255;
constexpr ui::Color kBlack = 0;
// A node can receive children only while its classification is shorter than this.
constexpr long kMaxParentLength = 39;

void warn(const char* text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmAccount_Hierarquico::frmAccount_Hierarquico() : ui::Form("frmAccount_Hierarquico") {
  SetCaption("Centros de Custo");
  set_mdi_child(true);
  trvNodes.SetFontName("Courier New");
  // Nodes refer to these images by key, so the names must match those passed to SetImage.
  for (const char* key : {"Root", "Open", "Closed", "Folha"}) imgList.Add(-1, key);
  trvNodes.SetIcons(&imgList);
  trvNodes.Expand = [this](ui::Node& node) {
    // The root keeps its own image whether it is open or closed.
    if (!is_root(&node)) node.SetImage("Open");
  };
  trvNodes.Collapse = [this](ui::Node& node) {
    if (!is_root(&node)) node.SetImage("Closed");
  };
  trvNodes.DblClick = [this] { trvNodes_DblClick(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(*this).wide(trvNodes).buttons(
      {cmdAdicionar, cmdAlterar, cmdRemover, cmdAtualizar, cmdFechar});
}

void frmAccount_Hierarquico::Form_Load() {
  Voq_Proc::CenterForm(*this);
  ui::BusyPointer busy;
  // Set before Load_Tree, which passes the mode on to the store. SetOperationType(1) then only has
  // to enable the buttons, as it does not load the tree again.
  operation_type_ = 1;
  Load_Tree();
  SetOperationType(1);
}

void frmAccount_Hierarquico::SetOperationType(int type) {
  operation_type_ = type;
  // Another value is stored, but changes neither the buttons nor the rows.
  if (type != 1 && type != 2) return;
  for (ui::CommandButton* b : {&cmdAdicionar, &cmdAlterar, &cmdRemover, &cmdAtualizar}) {
    b->SetEnabled(type == 1);
  }
  // Picking asks the store for its rows with a different flag, so the tree loaded for editing has
  // to be replaced.
  if (type == 2) Load_Tree();
}

bool frmAccount_Hierarquico::is_root(const ui::Node* node) const {
  // Items count from 1 and Load_Tree adds the root first, so the root is item 1. The count is
  // tested before the item is asked for, as the tree may be empty.
  return node != nullptr && trvNodes.Count() > 0 &&
         node == &const_cast<ui::TreeView&>(trvNodes).Item(1);
}

std::string frmAccount_Hierarquico::key_of(const ui::Node& node) {
  return node.Tag().text_or_empty();
}

std::string frmAccount_Hierarquico::classification_of(const ui::Node& node) {
  // The first " - " ends the classification, so a description may contain the same separator. For
  // "1.02 - Vendas" the dash is found at 5 and the first 4 characters give "1.02".
  const long dash = vb::InStr(node.Text(), " - ");
  return vb::Trim(dash > 0 ? vb::Left(node.Text(), dash - 1) : node.Text());
}

void frmAccount_Hierarquico::Load_Tree() {
  try {
    // The rows are read before the tree is cleared, so a failed read leaves the old nodes on
    // screen.
    const std::vector<cc::TreeRow> rows = cc::load_tree(operation_type_ == 2);
    trvNodes.Clear();
    ui::Node& root = trvNodes.Add(nullptr, ui::tvwLast, {}, kRootText, "Root");
    root.SetExpanded(true);
    std::vector<ui::Node*> nodes;
    nodes.reserve(rows.size());
    for (const cc::TreeRow& row : rows) {
      // row.parent is an index into the rows themselves, and a negative one means the root.
      // Parents must come before their children, because nodes holds only the rows already added:
      // with parents -1, 0, 1 the third row hangs from the second.
      ui::Node* parent = row.parent < 0 ? &root : nodes[static_cast<std::size_t>(row.parent)];
      ui::Node& node =
          trvNodes.Add(parent, ui::tvwChild, {}, row.classification + " - " + row.desc);
      node.SetTag(row.key);
      node.SetForeColor(row.inactive ? kRed : kBlack);
      nodes.push_back(&node);
    }
    // Images wait until the end because they depend on the number of children, which is not known
    // while rows are still being added.
    Set_Node_Images();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmAccount_Hierarquico.Load_Tree()");
  }
}

void frmAccount_Hierarquico::set_image(ui::Node& node) {
  if (node.Children() == 0) {
    node.SetImage("Folha");
  } else {
    node.SetImage(node.Expanded() ? "Open" : "Closed");
  }
}

void frmAccount_Hierarquico::Set_Node_Images() {
  for (int i = 1; i <= trvNodes.Count(); ++i) {
    ui::Node& node = trvNodes.Item(i);
    if (i == 1) {
      node.SetImage("Root");
    } else {
      set_image(node);
    }
  }
}

// Finds the node a classification belongs under by cutting off its last level. "1.02.003" has its
// last dot at 5, so the search is for a node whose text starts with "1.02 - "; the separator keeps
// "1.021" from matching. Without a dot there is no parent level, and the result is false with
// position 0.
bool frmAccount_Hierarquico::IsChild_Classificacao(const std::string& classification,
                                                   short& parent_position,
                                                   std::string& parent_key) const {
  parent_key.clear();
  const long dot = vb::InStrRev(classification, ".");
  if (dot <= 0) {
    parent_position = 0;
    return false;
  }
  const std::string prefix = vb::Left(classification, dot - 1) + " - ";
  auto& tree = const_cast<ui::TreeView&>(trvNodes);
  for (int i = 1; i <= tree.Count(); ++i) {
    if (vb::Left(tree.Item(i).Text(), vb::Len(prefix)) == prefix) {
      parent_position = static_cast<short>(i);
      parent_key = key_of(tree.Item(i));
      return true;
    }
  }
  // No node has the parent's classification: the answer is the root's position, and parent_key
  // stays empty.
  parent_position = 1;
  return true;
}

std::string frmAccount_Hierarquico::SelectedKey() const {
  // The root is treated like no selection, as it stands for no cost centre.
  ui::Node* node = trvNodes.SelectedItem();
  return node == nullptr || is_root(node) ? std::string() : key_of(*node);
}

std::string frmAccount_Hierarquico::SelectedText() const {
  ui::Node* node = trvNodes.SelectedItem();
  return node == nullptr || is_root(node) ? std::string() : node->Text();
}

ui::Node* frmAccount_Hierarquico::node_of(const std::string& key) const {
  auto& tree = const_cast<ui::TreeView&>(trvNodes);
  // Starts at 2 to pass over the root, which is given no key.
  for (int i = 2; i <= tree.Count(); ++i) {
    if (key_of(tree.Item(i)) == key) return &tree.Item(i);
  }
  return nullptr;
}

void frmAccount_Hierarquico::cmdAdicionar_Click() {
  ui::Node* selected = trvNodes.SelectedItem();
  if (selected == nullptr) return;
  // An empty parent asks the store for a node at the top level.
  const std::string parent = is_root(selected) ? std::string() : classification_of(*selected);
  // A parent of 38 characters is still accepted, one of 39 is not.
  if (vb::Len(parent) >= kMaxParentLength) {
    warn("Não é possível criar mais níveis!");
    return;
  }
  auto dialog = std::make_unique<frmAccount_Hierarquico_Add>();
  dialog->Load();
  dialog->SetClassification(parent);
  dialog->ShowModal();
  // The dialog is still loaded after ShowModal returns, so its fields can be read here; Unload has
  // to come after that.
  if (dialog->Sucess()) {
    ui::BusyPointer busy;
    try {
      const std::string name = vb::Trim(dialog->txtNome.Text());
      // The store chooses the classification and the key. Both come back in added, so the new node
      // can be placed without reading the tree again.
      const cc::AddedNode added = cc::add_node(parent, name, dialog->txtCodigo_Resumido.Text());
      trvNodes.Add(selected, ui::tvwChild, {}, added.classification + " - " + name)
          .SetTag(added.key);
      // Opens the whole path up to the root so that the new node can be seen. The images are then
      // set again, since the selected node may have been a leaf until now.
      for (ui::Node* n = selected; n != nullptr; n = n->Parent()) n->SetExpanded(true);
      Set_Node_Images();
      trvNodes.SetSelectedItem(selected);
    } catch (...) {
      Marn_Generic::HandleError(true, false, "frmAccount_Hierarquico.cmdAdicionar_Click()");
    }
  }
  dialog->Unload();
}

void frmAccount_Hierarquico::cmdAlterar_Click() {
  ui::Node* selected = trvNodes.SelectedItem();
  if (selected == nullptr) return;
  if (is_root(selected)) {
    warn("Não é possível alterar o nó raiz.");
    return;
  }
  auto dialog = std::make_unique<frmAccount_Hierarquico_Add>();
  dialog->Load();
  const std::string key = key_of(*selected);
  dialog->SetAcco_Pkey(key);
  dialog->ShowModal();
  if (dialog->Sucess()) {
    ui::BusyPointer busy;
    try {
      cc::update_node(key, dialog->txtNome.Text(), dialog->txtCodigo_Resumido.Text(),
                      dialog->chkInativo.Value() == 1);
    } catch (...) {
      Marn_Generic::HandleError(true, false, "frmAccount_Hierarquico.cmdAlterar_Click()");
    }
    // Runs after a failed update too, so the tree is read again from the store in either case. The
    // rebuild replaces every node, and selected must not be used after it.
    Load_Tree();
  }
  dialog->Unload();
}

void frmAccount_Hierarquico::cmdRemover_Click() {
  ui::Node* selected = trvNodes.SelectedItem();
  if (selected == nullptr) return;
  if (is_root(selected)) {
    warn("Não é possível excluir o nó raiz.");
    return;
  }
  // Only a node with children asks for confirmation, as its whole branch goes with it.
  if (selected->Children() > 0 &&
      ui::MsgBox("Todos os itens filhos serão excluídos. Confirma exclusão?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
    return;
  }
  try {
    // Removal goes by classification, not by key, because the classification is what the nodes of
    // a branch share.
    cc::remove_subtree(classification_of(*selected));
  } catch (...) {
    // Refused (still used elsewhere): the tree stays as it was.
    Marn_Generic::HandleError(true, false, "frmAccount_Hierarquico.cmdRemover_Click()");
    return;
  }
  trvNodes.Remove(*selected);
  // The selection is read again because the node that was selected is gone. The node selected now
  // may have lost its last child and become a leaf.
  ui::Node* now = trvNodes.SelectedItem();
  if (now != nullptr && !is_root(now)) now->SetImage(now->Children() > 0 ? "Open" : "Folha");
}

void frmAccount_Hierarquico::cmdAtualizar_Click() {
  ui::BusyPointer busy;
  Load_Tree();
}

void frmAccount_Hierarquico::cmdFechar_Click() {
  if (operation_type_ == 2) {
    // Hiding keeps the form and its selection alive, so the caller can still ask for the picked
    // node. When editing there is nothing to hand back, and the form is unloaded.
    Hide();
  } else {
    Unload();
  }
}

void frmAccount_Hierarquico::trvNodes_DblClick() {
  // A double click confirms the pick by closing the form; in editing mode it does nothing here.
  if (operation_type_ == 2) cmdFechar_Click();
}
