#include "forms/screens/search/Cls_Search_Cheques.h"

#include "forms/screens/search/frmSearch_Cheques.h"

bool Cls_Search_Cheques::ShowSearch() {
  frmSearch_Cheques dialog;
  dialog.ShowModal();
  cheq_pkey_ = dialog.Cheq_Pkey;
  if (dialog.loaded()) dialog.Unload();
  return !cheq_pkey_.empty();
}
