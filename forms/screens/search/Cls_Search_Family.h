// Cls_Search_Family: picks a product family from the family tree (frm_FamilyExplorer) at a
// depth of 1 to 3 levels. FamilyKey is the chosen family's key (company code and level codes,
// a fal3_pkey after a level-3 choice), or "" when the user chose nothing in this search.
#pragma once

#include <string>

class Cls_Search_Family {
 public:
  // True when a family was chosen.
  bool ShowSearch(int eLevel);
  const std::string& FamilyKey() const { return family_key_; }

 private:
  std::string family_key_;
};
