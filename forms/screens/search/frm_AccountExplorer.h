// frm_AccountExplorer: the cost-centre picker "Centros de Custo": cost-centre groups with their
// cost centres (inactive ones too), filtered as the grouped-tree pickers are. The leaf clicked
// is the choice (Acco_Pkey). Callers reach the session's one instance.
#pragma once

#include <string>

#include "forms/screens/search/grouped_tree_picker_form.h"

class frm_AccountExplorer : public forms::search::GroupedTreePickerForm {
 public:
  frm_AccountExplorer();

  std::string& Acco_Pkey = chosen_;  // the leaf chosen; "" for none

  // Fills the tree for the filter, in one statement.
  void LoadAccount() { fill_tree(); }

 protected:
  forms::search::GroupedTree tree_for(const std::string& filter) override;
};
