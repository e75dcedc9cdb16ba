// Cls_Search_CashFlow: picks a cash-flow class from the cash-flow tree (frm_CashFlowExplorer)
// of one nature: 1 expenses, 2 income, any other value both. Cafl_Pkey is the chosen class's
// key, or "" when the user chose nothing in this search.
#pragma once

#include <string>

class Cls_Search_CashFlow {
 public:
  // True when a class was chosen.
  bool ShowSearch(int eType);
  const std::string& Cafl_Pkey() const { return cafl_pkey_; }

 private:
  std::string cafl_pkey_;
};
