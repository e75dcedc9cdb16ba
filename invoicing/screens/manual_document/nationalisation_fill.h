// The manual document filled from the nationalisation of import purchase orders: a fresh form
// with the orders' supplier, the movement type, the series and one item row per nationalised
// line, the items kept as handed over (not recalculated, their buttons disabled), the receipts
// kept for the save, which records them against the purchase-order items.
#pragma once

#include <string>

#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "purchasing/inbound/audit/nationalisation_hand_over.h"

namespace invoicing::manual {

// The item row of one nationalised line, every item with the same CFOP.
ItemRow nationalisation_row(const purchasing::nationalisation::Cls_Nacionalization& line,
                            const std::string& cfop);

// Fills and shows the form; false, with nothing changed, when an open document that was not
// saved is kept by its closing question.
bool hand_over_nationalisation(const purchasing::nationalisation::HandOver& h);

}  // namespace invoicing::manual
