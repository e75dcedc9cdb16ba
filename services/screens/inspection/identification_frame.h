// What the identification screens of extinguishers, hoses and cylinders share around their unit
// grid: the status images, the search by asset number, the CSV export, the print preview and
// the group commands, so each screen only names its grid and its texts.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "services/inspection/unit_store.h"

namespace services::inspection {

// The positions of the two status images in every screen's image list.
inline constexpr int kImageGreen = 0;  // "VERDE": a result is recorded
inline constexpr int kImageRed = 1;    // "VERMELHO": no result yet
void add_status_images(ui::ImageList& images);

// The first selected row's record; null without one or on a group row.
ui::ReportRecord* selected_unit(ui::ReportControl& grid);
// The cell's text, trimmed; "" for Null and Empty.
std::string cell_text(const ui::ReportRecord& record, int column);

// Makes the first row whose record's cell `column` equals `text` exactly the focused row and
// gives the grid the focus; false when none matches.
bool focus_matching(ui::ReportControl& grid, int column, const std::string& text);
// Asks for a number in an input box and focuses its row; "Informação não localizada." when
// the answer is empty, cancelled or matches nothing.
void search_by_number(ui::ReportControl& grid, int column, const std::string& title,
                      const std::string& prompt);
// Asks where to save and exports the grid as CSV; the success dialog in `dialog`.
void export_grid_csv(ui::CommonDialog& file_dialog, ui::TaskDialog& dialog,
                     ui::ReportControl& grid);
// The confirmation of a unit's removal; true on Yes.
bool confirm_removal(ui::TaskDialog& dialog);
// The user's rights on the service orders' units: changing (saving) and removing them; a
// refusal is shown.
bool may_edit_units();
bool may_remove_units();

// A month-and-year text as stored ("MM/yyyy", "yyyy" or ""): its digits split into the two
// fields (four digits a year, six a month and a year, any other count nothing).
void split_month_year(const std::string& stored, ui::TextBox& month, ui::TextBox& year);
// The stored text of a typed month and year: the month padded to two digits, "/" and a year of
// four characters; the year alone without a month; "" otherwise.
std::string join_month_year(const std::string& month, const std::string& year);
// Two characters typed into the month field move the focus to its year field.
void month_moves_to_year(ui::TextBox& month, ui::TextBox& year);

// The check-list grid: a tick, the check's text and its hidden key.
void set_up_check_grid(ui::ReportControl& grid);
void fill_checks(ui::ReportControl& grid, const std::vector<Check>& checks);
void tick_answers(ui::ReportControl& grid, const std::vector<std::string>& answers);
std::vector<std::string> ticked_checks(ui::ReportControl& grid);

// The pressure unit lists: "PSI" and "BAR", "PSI" chosen; a stored unit shown, "PSI" for none.
void fill_pressure_units(ui::ComboBox& units);
void show_pressure_unit(ui::ComboBox& units, const std::string& stored);

void preview_grid(ui::ReportControl& grid, const std::string& header, const std::string& caption);

// The labels and certificates: the selection of the order's units (of hoses only, for the hose
// labels) or of one unit, by the key as stored; and the preview of the template of the
// report folder over that selection, titled after the screen.
enum class PrintScope { Order, HoseOrder, Unit };
std::string print_selection(PrintScope scope, const std::string& key);
// The unit of the first selected row (its key in `column`); "" after telling the user to pick
// one when there is none.
std::string unit_to_print(ui::ReportControl& grid, int column);
void print_identification(const std::string& screen_caption, const std::string& template_file,
                          const std::string& selection);
void collapse_groups(ui::ReportControl& grid);
void expand_groups(ui::ReportControl& grid);

}  // namespace services::inspection
