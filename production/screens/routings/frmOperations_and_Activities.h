// frmOperations_and_Activities, "Operações e Atividades": the operations and activities in their
// dotted classification tree. Register mode (1) adds, changes and removes operations; picker
// mode (2) disables those commands and hands back the node selected when the form hides (with
// check boxes, every ticked node). The filter lists the operations whose name holds its text;
// an operation whose parent it hides hangs under the root.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"

class frmOperations_and_Activities : public ui::Form {
 public:
  frmOperations_and_Activities();

  ui::TextBox txtSearch{this, "txtSearch"};
  ui::TreeView trvNodes{this, "trvNodes"};
  ui::ImageList imgList{this, "imgList"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "&Atualizar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Set before loading: true keeps the form a top-level window for a modal show; false (the
  // default) makes it a child window of the main window.
  void SetShowModal(bool modal) { set_mdi_child(!modal); }
  int OperationType() const { return operation_type_; }
  // 1: the four register commands on; 2: off. Other values are kept and change no button.
  void SetOperationType(int type);

  // What a picker reads after the form hid: "" when nothing or the root is selected.
  std::string SelectedKey() const;
  std::string SelectedText() const;
  // The ticked nodes (text and key) of a picker with check boxes.
  struct Picked {
    std::string text;
    std::string key;
  };
  std::vector<Picked> CheckedNodes() const;
  ui::Node* node_of(const std::string& key) const;

  void LoadTree(const std::string& filter);
  void cmdAdicionar_Click();
  void cmdAlterar_Click();
  void cmdRemover_Click();
  void cmdAtualizar_Click();
  void cmdFechar_Click();
  void trvNodes_DblClick();

 protected:
  void Form_Load() override;

 private:
  ui::Node* FindParentNode(const std::string& code);
  void SetNodeImages();
  bool is_root(const ui::Node* node) const;
  static std::string code_of(const ui::Node& node);
  // Reloads and shows the node at `position` again, expanded with its ancestors.
  void reload_at(int position);

  int operation_type_ = 0;
};

// Shows the tree as a modal picker (a fresh instance, its register commands off) and gives
// back the activity chosen: empty text and key when none or the root was.
frmOperations_and_Activities::Picked pick_operation();
