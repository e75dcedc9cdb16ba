// Cls_Search_Acc: picks a cost centre from the cost-centre tree (frm_AccountExplorer).
// Acco_Pkey is the chosen cost centre's key, or "" when the user chose nothing in this search.
#pragma once

#include <string>

class Cls_Search_Acc {
 public:
  // True when a cost centre was chosen.
  bool ShowSearch();
  const std::string& Acco_Pkey() const { return acco_pkey_; }

 private:
  std::string acco_pkey_;
};
