// What the user form adds to the menu rights of a user: the list of security directives (every
// protected function, grouped under the menu item it is bound to, ticked when the user holds
// it), writing a user's directives, the marking of the tree's leaf items that have directives,
// and the choice of the user a copy of the rights goes to. Statements run on the session's
// connection inside whatever transaction is open there; errors reach the caller.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class ReportControl;
}

namespace security {

// Columns of the directives list.
inline constexpr int kDirectiveName = 0;
inline constexpr int kDirectiveDescription = 1;
inline constexpr int kDirectiveGroup = 2;
inline constexpr int kDirectiveForm = 3;
inline constexpr int kDirectiveKey = 4;

// Group names of the functions bound to no menu item.
inline constexpr const char* kCollectorGroup = "[VoqMarn® 5.0 - Módulo Coletor]";
inline constexpr const char* kProductGroup = "[VoqMarn® 5.0]";

// The internal user: never offered as the destination of a copy.
inline constexpr const char* kInternalUserKey = "0000000000";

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
// Replaces the user's grants by one per key.
void write_directives(std::string_view user_key, const std::vector<std::string>& function_keys);

// The menu items that have at least one protected function bound to them, by trimmed key.
std::set<std::string> items_with_directives();

struct CopyDestination {
  std::string key;
  std::string name;  // cuse_desc
};
// The active users other than the internal one, by name.
std::vector<CopyDestination> copy_destinations();

}  // namespace security
