// The recalculation of an item's credited taxes from its movement type: the CFOP by the
// emitter's state, and the CST, base, rate and credit of ICMS, IPI, PIS and COFINS from what the
// movement type credits, falling back to the product's CST where the movement type has none.
// Quantities, prices and the item's own rates come from the stored item, never from the grid.
#pragma once

#include "platform/ui/report_record.h"
#include "purchasing/inbound/audit/audit_recalc_facts.h"

namespace purchasing::audit {

// Rewrites the row's CFOP and the chosen taxes' cells (values; CFOP and CST captions too).
void recalculate_row(ui::ReportRecord& record, const RecalcFacts& facts,
                     const RecalcOptions& options);

}  // namespace purchasing::audit
