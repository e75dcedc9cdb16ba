// frmAccount_Hierarquico: the cost-centre tree, "Centros de Custo": the classified rows of
// `Account` under their dotted classification. Editing mode (1) adds, changes and removes cost
// centres; picking mode (2) shows the active ones only and hands back the node selected when
// the dialog hides. Loading the tree reads one ordered query and writes nothing; a cost centre
// under an inactive one shows inactive.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/tree_view.h"

class frmAccount_Hierarquico : public ui::Form {
 public:
  frmAccount_Hierarquico();

  ui::TreeView trvNodes{this, "trvNodes"};
  ui::ImageList imgList{this, "imgList"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "&Atualizar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Set by the opener before loading: true keeps the dialog free for a modal show, false (the
  // default) makes it a child window of the main window.
  void SetShowModal(bool modal) { set_mdi_child(!modal); }

  int OperationType() const { return operation_type_; }
  // 1 editing: the four commands on; 2 picking: off, and the tree reloaded with active rows.
  void SetOperationType(int type);

  // The parent of a classification: false with position 0 for a top-level one; otherwise true
  // with the position (from 1) and key of the first node whose text begins with the parent
  // classification and " - ", or position 1 (the root) and "" when none does.
  bool IsChild_Classificacao(const std::string& classification, short& parent_position,
                             std::string& parent_key) const;

  // What a picker reads after the dialog hid: "" when nothing or the root is selected.
  std::string SelectedKey() const;
  std::string SelectedText() const;
  // The node of a cost centre's key, or null.
  ui::Node* node_of(const std::string& key) const;

  void Load_Tree();
  void cmdAdicionar_Click();
  void cmdAlterar_Click();
  void cmdRemover_Click();
  void cmdAtualizar_Click();
  void cmdFechar_Click();
  void trvNodes_DblClick();

 protected:
  void Form_Load() override;

 private:
  void Set_Node_Images();
  void set_image(ui::Node& node);
  // The cost centre's key a node keeps in its Tag: the tree's own keys are searched one by one,
  // so nodes are added without them.
  static std::string key_of(const ui::Node& node);
  // The classification of a node: its text up to the first " - ", trimmed.
  static std::string classification_of(const ui::Node& node);
  bool is_root(const ui::Node* node) const;

  int operation_type_ = 0;
};
