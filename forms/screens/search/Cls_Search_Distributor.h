// Cls_Search_Distributor: the supplier search through frmSearch_Distributor. InitialText goes
// into the search box; AditionalWhereClause and Complement are kept but narrow nothing.
#pragma once

#include <string>

class Cls_Search_Distributor {
 public:
  std::string InitialText;
  std::string AditionalWhereClause;
  std::string Complement;

  // True when a supplier was chosen. Any failure ends the search with false.
  bool ShowSearch();
  // The key the dialog handed back, untrimmed; "" when nothing was chosen.
  const std::string& DistributorKey() const { return distributor_key_; }

 private:
  std::string distributor_key_;
};
