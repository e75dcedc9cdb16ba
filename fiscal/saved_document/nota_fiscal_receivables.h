// The receivables of a saved outgoing document following a change of its total.
//
// Every receivable of the document is scaled by new total / old total in the columns its
// financial movement type adds to (`mofi_valo_nomina`, `mofi_valo_liquid` = 1), to four
// decimals with halves to even, and its movements take the rescaled net value (the nominal one
// when only that follows) cut to two decimals. The rounding remainders go to the last
// receivable in due-date order, so the rescaled receivables add up to the old sum rescaled
// (the new total when they added up to the old one). All or nothing: the document's
// receivables are locked and checked first, and one with more than one movement (settled,
// renegotiated ...) leaves every receivable unchanged.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace fiscal {

// True when the receivables follow the new total (or nothing had to change: an old total of
// 0, no receivables); false when one was already moved. Runs inside a nested transaction of
// the session's connection; what the server raises reaches the caller with nothing written.
bool rescale_document_receivables(const std::string& document, vb::Currency old_total,
                                  vb::Currency new_total);

// `value` × `new_total` / `old_total` to four decimals, halves to even.
vb::Currency rescaled_half_even(vb::Currency value, vb::Currency old_total, vb::Currency new_total);

}  // namespace fiscal
