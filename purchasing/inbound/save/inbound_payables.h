// The payable titles of an inbound document, made through the finance engine's payable
// builder inside the saving transaction: one per installment for a supplier's document whose
// installments were defined anew, and one return title owed to the supplier standing for a
// customer who returns goods. A title the engine refuses, or an old one it cannot delete,
// raises: the save is undone whole rather than leaving the payables half-written.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "purchasing/inbound/inbound_document.h"

namespace purchasing::inbound::save {

inline constexpr const char* kTitleDescription = "DUPLICATA À PAGAR";

// Rewrites the installment titles when the installments were defined on the form (the first
// has no stored title); leaves stored titles alone otherwise. Writes the new title keys back
// into the installments. `company` is the session's company code.
void write_installment_titles(db::Connection& conn, InboundDocument& doc,
                              const std::string& company);

// Creates the return title of a customer's return when its page is shown and its value is
// above zero.
void write_return_title(db::Connection& conn, const InboundDocument& doc,
                        const std::string& company);

// The memo of the installment titles by the settings "ERP_FIIN_TOPA_MEMO_PC" (the received
// purchase orders) and "ERP_FIIN_TOPA_MEMO_NF" (the document's memo).
std::string installment_memo(db::Connection& conn, const InboundDocument& doc);

}  // namespace purchasing::inbound::save
