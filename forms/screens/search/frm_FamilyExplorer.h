// frm_FamilyExplorer: the product-family picker "Família de Produtos". A tree of up to three
// family levels (FamilyLevel; any other value shows three) under a filter box that, on Enter,
// keeps the branches leading to a level-3 family whose description contains the text. The
// family clicked hands its level codes (without the company code) back through
// core::form_results().sFamilyResult; "&Fechar" empties it. The direct-sale family "99" is never
// shown. Callers reach the session's one instance (Forms().get<frm_FamilyExplorer>()).
#pragma once

#include "core/screens/forms/form_instances.h"
#include "forms/screens/search/tree_picker_frame.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"

class frm_FamilyExplorer : public ui::Form {
 public:
  frm_FamilyExplorer();

  int FamilyLevel = 0;  // depth shown, 1 to 3; anything else gives 3

  ui::TextBox txtFilter{this, "txtFilter"};
  ui::TreeView tvwExplorer{this, "tvwExplorer"};
  ui::ImageList imlExplorer{this, "imlExplorer"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Selecionar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Fechar"};

  // Empties the tree and fills it again under the busy message.
  void ClearProducts();
  // Fills the tree from the families, in one statement.
  void LoadFamily();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  forms::search::TreePickerFrame frame_;
};
