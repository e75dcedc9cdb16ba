// frm_CashFlowExplorer: the cash-flow picker "Contas Fluxo de Caixa": cash-flow groups with their
// active classes of one nature (Natureza 1 expenses, 2 income, any other both). Every change of the
// filter box rebuilds the tree, keeping the members whose description contains the text. The leaf
// clicked is the choice (Cafl_Pkey), emptied whenever the dialog opens and by "&Cancelar", so a
// confirmation without a click chooses nothing. Callers reach the session's one instance.
#pragma once

#include <string>

#include "forms/search/tree_picker_frame.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"

class frm_CashFlowExplorer : public ui::Form {
 public:
  frm_CashFlowExplorer();

  int Natureza = 0;       // 1 expenses ("D"), 2 income ("I"), any other both
  std::string Cafl_Pkey;  // the leaf chosen; "" for none

  ui::TextBox txtFilter{this, "txtFilter"};
  ui::TreeView tvwExplorer{this, "tvwExplorer"};
  ui::ImageList imlExplorer{this, "imlExplorer"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Ok"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  // Empties the tree and fills it again under the busy message.
  void ClearProducts();
  // Fills the tree for the filter, in one statement.
  void LoadCash();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  forms::search::TreePickerFrame frame_;
};
