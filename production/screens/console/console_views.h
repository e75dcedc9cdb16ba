// How the production order console's grids are filled from their statements: one column per
// field (its item index the field's position, captioned by the alias), shown, hidden (offered
// in the field chooser) or withheld (no grid column, the item stays in place), one record per
// row; then each view's row pass (display texts, computed cells, check boxes, preview text,
// in-cell buttons). The rows are not populated: the console restores the user's layout first.
#pragma once

#include <functional>

#include "platform/db/recordset.h"
#include "platform/ui/report_control.h"

namespace production::console {

enum class Look { Shown, Hidden, Withheld };

// Returns the number of records bound.
int bind(ui::ReportControl& grid, db::Recordset& rs, const std::function<Look(int)>& look);

void dress_synthetic(ui::ReportControl& grid);
void dress_analytic(ui::ReportControl& grid);
// `ruvo`: the bunch columns are offered; `names` gives the installation's name of an
// extension field ("" for none), which offers the column under that name and "*".
void dress_appointments(ui::ReportControl& grid, bool ruvo,
                        const std::function<std::string(int column)>& names);
void dress_programmings(ui::ReportControl& grid);
void dress_backlog(ui::ReportControl& grid);
void dress_average_time(ui::ReportControl& grid);
void dress_labour_cost(ui::ReportControl& grid);

// The cell's value shown with the format ("" for an empty or NULL value).
void show(ui::ReportRecordItem& item, const char* format);

}  // namespace production::console
