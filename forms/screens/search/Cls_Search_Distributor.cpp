#include "forms/screens/search/Cls_Search_Distributor.h"

#include "forms/screens/search/frmSearch_Distributor.h"
#include "platform/vb/strings.h"

bool Cls_Search_Distributor::ShowSearch() {
  frmSearch_Distributor form;
  bool found = false;
  try {
    form.Load();
    form.txtSearch.SetText(InitialText);
    form.ShowModal();
    distributor_key_ = form.Dist_Pkey();
    found = !vb::Trim(distributor_key_).empty();
    if (form.loaded()) form.Unload();
  } catch (const std::exception&) {
    if (form.loaded()) form.Unload();
  }
  return found;
}
