#include "forms/screens/search/Cls_Search_Generic.h"

#include "core/forms/voq_proc_forms_results.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/vb/strings.h"

bool Cls_Search_Generic::ShowSearch(const std::string& sCaptiom, bool bAutoFill) {
  frmSearch form;
  try {
    form.sTable = Table;
    form.sField = SearchField;
    form.sField_Specific_ToSearch = SearchField_Custom;
    form.sReturnField = ReturnField;
    form.sWhereClause = WHEREClause;
    form.sComplement = Complement;
    form.Load();
    if (!sCaptiom.empty()) form.SetCaption(sCaptiom);
    core::SearchReturnValue().clear();
    if (bAutoFill) form.cmdLP_RefreshGrid_Click();
    form.ShowModal();
    const std::string key = vb::Trim(core::SearchReturnValue());
    generic_pkey_ = key;
    if (form.loaded()) form.Unload();
    return !key.empty();
  } catch (const std::exception&) {
    if (form.loaded()) form.Unload();
    return false;
  }
}
