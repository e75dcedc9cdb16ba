// The reports a form offers (`VOQ_Report_List`) with each report's customisation and the
// user's own filters (`VOQ_User_Custom_Filters`), the session user's detailed rights kept for
// the record forms, and the preview of the pre-printed boleto mask.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/db/recordset.h"
#include "platform/ui/report_control.h"

namespace ui {
class ComboBox;
}

namespace Marn_Generic {

// Empties the combo and adds one entry per report of the form, in `rptl_order` then
// description order: the description, 200 blanks and the template file name. No entry is
// chosen afterwards.
void FillReportList(ui::ComboBox& combo, std::string_view form_name);

// The report chosen in the combo (the trimmed last 100 characters of its text) goes to
// `report_file`; the formula, query, order and the two function names of its `VOQ_Report_List`
// row come back trimmed (left as the caller passed them without a row). Then the user's own
// formula for the form and that report (else for the form and no report) is joined to the
// formula: it becomes the formula when that is empty, else both are joined with AND, each in
// parentheses so that an OR in either keeps its meaning.
void GetReportCustomization(const ui::ComboBox& combo, std::string_view form_name,
                            std::string& formula, std::string& sql_query, std::string& sql_order,
                            std::string& report_file, std::string& run_before,
                            std::string& run_after);

// Reads the session user's `VOQ_DetailedRight` rows of the product "VOQMAR" into the shared
// list (form name `deri_form_name`, right letters `deri_righ_tag`); true when there is any.
// Called when the main window starts, and again after a change of user.
bool LoadDetailedRights();
// The shared list as last loaded (closed before the first load).
db::Recordset& DetailedRights();
// Whether the shared list holds a row for the form, any right letters.
bool DetailedRightsHoldForm(std::string_view form_name);

// What a report preview is asked to show: the template in the report folder, the selection
// formula, the window's title and state.
struct ReportPreviewRequest {
  std::string report_file;        // full path of the template
  std::string selection_formula;  // in the report formula language, values quoted
  std::string window_title;
  bool maximized = false;
};
// The report runtime of the forms area shows previews for the core; until it registers one,
// a preview asked for is refused with a message.
using ReportPreviewer = std::function<void(const ReportPreviewRequest&)>;
void register_report_previewer(ReportPreviewer previewer);

// Grid printing ("Imprimir Listagem") belongs to the report runtime of the forms area, which
// registers it; until then a listing asked for is refused with a message.
using GridPrinter = std::function<void(ui::ReportControl& grid, const std::string& title)>;
void register_grid_printer(GridPrinter printer);
// Prints the grid as it is shown, titled `title`, through the registered grid printer.
void PrintGrid(ui::ReportControl& grid, const std::string& title);

// Previews "Finance_Boleto.rpt" of the report folder (setting "Report_Directory") for the
// receivable title, maximised, titled "Máscara para Boleto Pré-Impresso - PREVIEW", with
// "Imprimindo o Relatório ..." in the status bar while it opens.
void Print_Boleto_Mask(std::string_view title_key);

}  // namespace Marn_Generic
