// The invoice console's two lists laid into their grids: one record per row of the query, one
// item per field at the field's position (the commands read the items by position), the columns
// with their default visibility, alignment and width, and the display texts of amounts, dates
// and day counts. A column the user may never bring back (a key, or a cost the user may not
// see) gets no grid column at all, so no field chooser can offer it; its item stays in place.
#pragma once

#include <string>

#include "platform/db/recordset.h"
#include "platform/ui/report_control.h"

namespace invoicing::console {

// What the document list's presentation works out for the footer.
struct SyntheticTotals {
  long documents = 0;
  std::string exit_average;       // footer of "Emissão x Saída"
  std::string real_exit_average;  // footer of "Emissão x Saída Real"
};

// Binds the rows to the document grid and formats them; `crm_icon` is the image index of the
// follow-up mark (-1: none). The rows are not populated: the caller restores the layout first.
SyntheticTotals present_synthetic(ui::ReportControl& grid, db::Recordset& rs, int crm_icon);
// Registers and writes the document list's footer totals.
void synthetic_footer(ui::ReportControl& grid, const SyntheticTotals& totals);

// Binds the rows to the item grid and formats them; the cost columns get no grid column for a
// user who may not see costs.
void present_analytic(ui::ReportControl& grid, db::Recordset& rs, bool with_costs);

// The average of `sum` over `count` days ("3,33 Dias"), "0 Dias" without days.
std::string average_days_text(double sum, long count);

}  // namespace invoicing::console
