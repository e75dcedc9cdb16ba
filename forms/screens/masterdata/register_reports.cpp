/*
 * Builds the register report dialogs from factories kept in the session's state, each call running
 * the factory again and giving null while it is empty, and fills the first two sort levels of a
 * list report.
 */
#include "forms/screens/masterdata/register_reports.h"

#include "core/session/session_context.h"

namespace forms {

RegisterReportForms& register_report_forms() { return Session().State<RegisterReportForms>(); }

ui::Form* register_list_report() {
  const auto& open = register_report_forms().register_list;
  return open ? open() : nullptr;
}

ui::Form* employee_report() {
  const auto& open = register_report_forms().employee_report;
  return open ? open() : nullptr;
}

void list_code_and_description(ui::Form* report, const std::string& code_column,
                               const std::string& description_caption,
                               const std::string& description_column) {
  auto* list = dynamic_cast<RegisterListReport*>(report);
  // The cast also yields null for a null report, so a dialog that is not installed can be passed
  // in unchecked.
  if (!list) return;
  list->ClearSortFields();
  for (int level : {1, 2}) {
    list->AddSortField(level, "Código", code_column);
    list->AddSortField(level, description_caption, description_column);
  }
}

}  // namespace forms
