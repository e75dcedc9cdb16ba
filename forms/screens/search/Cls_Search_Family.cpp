#include "forms/screens/search/Cls_Search_Family.h"

#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "forms/screens/search/frm_FamilyExplorer.h"
#include "platform/ui/form_registry.h"

bool Cls_Search_Family::ShowSearch(int eLevel) {
  family_key_.clear();
  std::string& result = core::form_results().sFamilyResult;
  result.clear();
  frm_FamilyExplorer& dialog = Forms().get<frm_FamilyExplorer>();
  dialog.FamilyLevel = eLevel;
  dialog.ShowModal();
  if (result.empty()) return false;
  family_key_ = Session().CompanyCode + result;
  return true;
}
