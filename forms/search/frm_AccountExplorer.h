// frm_AccountExplorer: the cost-centre picker "Centros de Custo": cost-centre groups with their
// cost centres (inactive ones too). Every change of the filter box rebuilds the tree, keeping the
// members whose description contains the text. The leaf clicked is the choice (Acco_Pkey), emptied
// whenever the dialog opens and by "&Cancelar", so a confirmation without a click chooses nothing.
// Callers reach the session's one instance.
#pragma once

#include <string>

#include "forms/search/tree_picker_frame.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"

class frm_AccountExplorer : public ui::Form {
 public:
  frm_AccountExplorer();

  std::string Acco_Pkey;  // the leaf chosen; "" for none

  ui::TextBox txtFilter{this, "txtFilter"};
  ui::TreeView tvwExplorer{this, "tvwExplorer"};
  ui::ImageList imlExplorer{this, "imlExplorer"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Ok"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  // Empties the tree and fills it again under the busy message.
  void ClearProducts();
  // Fills the tree for the filter, in one statement.
  void LoadAccount();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  forms::search::TreePickerFrame frame_;
};
