// The user form's list of security directives: every protected function, grouped under the
// menu item it is bound to, ticked when the user holds it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {
class ReportControl;
}

namespace security {

// Removes every record and column and adds the five columns.
void setup_directives_columns(ui::ReportControl& list);
// Fills the list with every protected function, ticked when `user_key` holds it, grouped by
// the group name, groups in ascending order, and collapsed so only the group rows show.
void load_directives(ui::ReportControl& list, std::string_view user_key);
// Collapses every row of the list.
void collapse_rows(ui::ReportControl& list);
// The function keys of the ticked records (group rows never count), every group expanded first
// so collapsed ones count too.
std::vector<std::string> ticked_directives(ui::ReportControl& list);

}  // namespace security
