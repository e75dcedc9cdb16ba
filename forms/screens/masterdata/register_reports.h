// The report dialogs that a record form's Print shows and a later area owns: the list print
// of a simple register and the employee report. The program's start installs them; while one
// is not installed the record form has no report for it, and Print does nothing.
#pragma once

#include <functional>
#include <string>

#include "forms/screens/masterdata/master_form.h"

namespace forms {

struct RegisterReportForms {
  std::function<ui::Form*()> register_list;    // the list print of a simple register
  std::function<ui::Form*()> employee_report;  // the employee register's report dialog
};
RegisterReportForms& register_report_forms();

// The dialog of each, or null while it is not installed.
ui::Form* register_list_report();
ui::Form* employee_report();

// The list print of a simple register: Print hands it the table; the record form fills its
// sort levels.
class RegisterListReport : public TableReportForm {
 public:
  virtual void ClearSortFields() = 0;
  // Adds a sort choice to level 1, 2 or 3.
  virtual void AddSortField(int level, const std::string& caption, const std::string& column) = 0;
};

// The usual sort choices of a register list: "Código" on its code column and the description
// caption on its description column, on levels 1 and 2. Nothing for another report form.
void list_code_and_description(ui::Form* report, const std::string& code_column,
                               const std::string& description_caption,
                               const std::string& description_column);

}  // namespace forms
