// GroupedTreePickerForm: the picker of one leaf of a grouped tree (groups with their members), as
// the cost-centre and cash-flow pickers are. Every change of the filter box rebuilds the tree,
// keeping the members whose description contains the text. The leaf clicked is the choice,
// emptied whenever the dialog opens and by "&Cancelar", so a confirmation without a click
// chooses nothing. A picker gives its caption and the tree it shows for a filter.
#pragma once

#include <string>

#include "forms/screens/search/grouped_tree.h"
#include "forms/screens/search/tree_picker_frame.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"

namespace forms::search {

class GroupedTreePickerForm : public ui::Form {
 public:
  ui::TextBox txtFilter{this, "txtFilter"};
  ui::TreeView tvwExplorer{this, "tvwExplorer"};
  ui::ImageList imlExplorer{this, "imlExplorer"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Ok"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  // Empties the tree and fills it again under the busy message.
  void ClearProducts();

 protected:
  GroupedTreePickerForm(const char* name, const char* caption);
  // The tree for the filter as typed ("" when it is blank).
  virtual GroupedTree tree_for(const std::string& filter) = 0;
  // Fills the tree for the filter, in one statement.
  void fill_tree();
  std::string chosen_;  // the leaf chosen; "" for none

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  TreePickerFrame frame_;
};

}  // namespace forms::search
