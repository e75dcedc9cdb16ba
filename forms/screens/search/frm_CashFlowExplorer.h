// frm_CashFlowExplorer: the cash-flow picker "Contas Fluxo de Caixa": cash-flow groups with their
// active classes of one nature (Natureza 1 expenses, 2 income, any other both), filtered as the
// grouped-tree pickers are. The leaf clicked is the choice (Cafl_Pkey). Callers reach the
// session's one instance.
#pragma once

#include <string>

#include "forms/screens/search/grouped_tree_picker_form.h"

class frm_CashFlowExplorer : public forms::search::GroupedTreePickerForm {
 public:
  frm_CashFlowExplorer();

  int Natureza = 0;                  // 1 expenses ("D"), 2 income ("I"), any other both
  std::string& Cafl_Pkey = chosen_;  // the leaf chosen; "" for none

  // Fills the tree for the filter, in one statement.
  void LoadCash() { fill_tree(); }

 protected:
  forms::search::GroupedTree tree_for(const std::string& filter) override;
};
