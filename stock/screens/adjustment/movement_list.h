// The list of lines the adjustment and the transfer screens build before posting: its columns,
// the checks both postings make before their question, the removal of a line and the question
// before a list with lines is dropped.
#pragma once

#include <span>
#include <string>

namespace ui {
class ComboBox;
class ReportControl;
class TaskDialog;
}  // namespace ui

namespace stock {

struct ListColumn {
  const char* caption;
  int width;
  int alignment;
};

// Empties the grid and gives it the columns; those from `first_hidden` on are hidden and not
// resizable, and so is `also_hidden` (-1 for none).
void format_movement_list(ui::ReportControl& grid, std::span<const ListColumn> columns,
                          int first_hidden, int also_hidden = -1);

// The refusal before a posting, "" when it may go on: the list is empty (`empty_text`), or the
// entry or exit movement type is not chosen.
std::string list_refusal(ui::ReportControl& grid, const std::string& empty_text,
                         const ui::ComboBox& entry, const ui::ComboBox& exit);

// Asks, and removes the focused line on Yes; nothing without one.
void remove_focused_line(ui::ReportControl& grid, ui::TaskDialog& dialog, int icon);
// True when the screen may close: the list is empty, or the user drops its lines.
bool may_drop_list(ui::ReportControl& grid, ui::TaskDialog& dialog, int icon);

}  // namespace stock
