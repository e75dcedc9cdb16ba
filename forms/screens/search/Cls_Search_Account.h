// Cls_Search_Account: the title search (frmSearch_Account) for payables (SearchType 1) or
// receivables (2). AccountKey is the chosen title's key (topa_pkey or tore_pkey), "" when
// nothing was chosen; AccountType the nature searched once a search with 1 or 2 has run.
#pragma once

#include <string>

class Cls_Search_Account {
 public:
  int SearchType = 0;

  // True when a title was chosen.
  bool ShowSearch();
  const std::string& AccountKey() const { return account_key_; }
  int AccountType() const { return account_type_; }

 private:
  std::string account_key_;
  int account_type_ = 0;
};
