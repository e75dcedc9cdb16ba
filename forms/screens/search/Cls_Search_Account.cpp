#include "forms/screens/search/Cls_Search_Account.h"

#include "forms/screens/search/frmSearch_Account.h"
#include "platform/vb/strings.h"

bool Cls_Search_Account::ShowSearch() {
  frmSearch_Account dialog;
  dialog.Natureza = SearchType;
  dialog.ShowModal();
  account_key_ = dialog.CurrentKey;
  if (SearchType == 1 || SearchType == 2) account_type_ = SearchType;
  if (dialog.loaded()) dialog.Unload();
  return !vb::Trim(account_key_).empty();
}
