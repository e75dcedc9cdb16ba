#include "forms/screens/search/Cls_Search_City.h"

#include "core/forms/voq_proc_forms_results.h"
#include "forms/screens/search/frmSearch_City.h"
#include "platform/vb/strings.h"

bool Cls_Search_City::ShowSearch() {
  frmSearch_City form;
  try {
    form.sWhereClause = WHEREClause;
    core::SearchReturnValue().clear();
    form.sWHERE_UF = vb::Trim(WHERE_UF);
    form.ShowModal();
    city_pkey_ = vb::Trim(core::SearchReturnValue());
    city_name_ = form.CityName;
    city_uf_ = form.CityUF;
    city_uf_sigla_ = form.CityUF_Sigla;
    if (form.loaded()) form.Unload();
    return !city_pkey_.empty();
  } catch (const std::exception&) {
    if (form.loaded()) form.Unload();
    return false;
  }
}
