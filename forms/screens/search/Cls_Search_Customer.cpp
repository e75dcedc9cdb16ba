#include "forms/screens/search/Cls_Search_Customer.h"

#include "forms/screens/search/frmSearch_Customer.h"
#include "platform/vb/strings.h"

bool Cls_Search_Customer::ShowSearch(bool bMultiSelect) {
  frmSearch_Customer form;
  bool found = false;
  try {
    form.Load();
    form.SetMultiSelect(bMultiSelect);
    form.txtSearch.SetText(InitialText);
    form.sWhereClause = AditionalWhereClause;
    form.ShowModal();
    customer_key_ = form.Cust_Pkey();
    colecao_ = form.Colecao_Cust_Pkey().value_or(std::vector<std::string>{});
    found = !vb::Trim(customer_key_).empty();
    if (form.loaded()) form.Unload();
  } catch (const std::exception&) {
    if (form.loaded()) form.Unload();
  }
  return found;
}
