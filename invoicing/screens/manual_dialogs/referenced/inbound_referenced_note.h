// The outgoing document that references items of inbound documents, typically their return to
// the supplier: the items marked in the inbound documents browse are released in the
// referenced-note dialog, and the manual document form opens with the chosen recipient,
// movement type and series and one row per product, taxed by the invoice model, each carrying
// the inbound items and quantities it refers to. Nothing is written until the user saves there.
#pragma once

#include <vector>

#include "purchasing/inbound/browse/inbound_browse_services.h"

namespace invoicing::referenced {

void generate_inbound_referenced_note(
    const std::vector<purchasing::inbound::browse::MarkedInboundItem>& items);

}  // namespace invoicing::referenced
