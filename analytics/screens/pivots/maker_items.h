// The item list of chosen manufacturers' billing, direct and indirect: one line per invoice
// item counted for a manufacturer, with its cost at the time, its margin and how it was sold,
// and footer totals of the billed value and of the cost.
#pragma once

#include <optional>

#include "analytics/pivots/pivot_store.h"
#include "platform/vb/datetime.h"

namespace ui {
class ReportControl;
}

namespace analytics::pivots {

void run_maker_items(ui::ReportControl& grid, std::optional<vb::DateTime> start,
                     std::optional<vb::DateTime> end, const MakerFilters& filters);

}  // namespace analytics::pivots
