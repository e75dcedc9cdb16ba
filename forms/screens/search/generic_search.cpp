#include "forms/screens/search/generic_search.h"

#include "core/forms/voq_proc_forms_results.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/vb/strings.h"

namespace forms::search {

std::string show(const GenericSearch& search) {
  frmSearch form;
  form.sTable = search.table;
  form.sField = search.search_field;
  form.sField_Specific_ToSearch = search.shown_field;
  form.sReturnField = search.return_field;
  form.sWhereClause = search.where_clause;
  form.sComplement = search.complement;
  form.Load();
  if (!search.caption.empty()) form.SetCaption(search.caption);
  if (search.fill_at_once) form.cmdLP_RefreshGrid_Click();
  core::SearchReturnValue().clear();
  form.ShowModal();
  if (form.loaded()) form.Unload();
  return vb::Trim(core::SearchReturnValue());
}

std::string show_generic(const std::string& table, const std::string& search_field,
                         const std::string& return_field, const std::string& caption) {
  GenericSearch search;
  search.table = table;
  search.search_field = search_field;
  search.return_field = return_field;
  search.caption = caption;
  return show(search);
}

}  // namespace forms::search
