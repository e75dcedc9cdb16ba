// Cls_Search_Cheques: the cheque search (frmSearch_Cheques). After ShowSearch, Cheq_Pkey holds
// the keys of the cheques ticked, in grid order; an empty list means nothing was chosen.
#pragma once

#include <string>
#include <vector>

class Cls_Search_Cheques {
 public:
  // True when at least one cheque was chosen.
  bool ShowSearch();
  const std::vector<std::string>& Cheq_Pkey() const { return cheq_pkey_; }

 private:
  std::vector<std::string> cheq_pkey_;
};
