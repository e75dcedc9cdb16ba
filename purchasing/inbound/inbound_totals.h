// The taxes and totals of an inbound document: each item's ICMS, IPI and PIS and COFINS credits
// (with the item recalculation on), then the products total, the tax totals and the document
// total. ICMS-ST is not computed here, only totalled.
#pragma once

#include <string>
#include <vector>

#include "purchasing/inbound/inbound_values.h"

namespace purchasing::inbound {

// The warning shown for an item whose movement type does not exist; the item's description
// follows it after a blank line.
inline constexpr const char* kMissingMovementType =
    "ATENÇÃO! Há um problema no item abaixo. Seu tipo de movimento não foi localizado!";

// Recomputes the document. An item whose movement type is not registered is left out of every
// total and its cells are left as they are; the text of one warning per such item comes back,
// in item order, for the form to show after the calculation. Database errors reach the caller.
std::vector<std::string> Calcula_Total(InboundDocumentValues& doc);

}  // namespace purchasing::inbound
