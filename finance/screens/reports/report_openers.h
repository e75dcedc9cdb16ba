// How the financial report windows are opened by other screens: one customer's financial
// position and the finance audit of a period, each a fresh window shown modally, and the read
// only view of an outgoing document the audit opens.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace finance::reports {

// The customer's position; a key without a customer code says so and shows nothing.
void open_customer_finance(const std::string& customer_key);
// The audit of the documents dated from the first to the last day, of the seller when the key
// is not empty, filled with its first analysis.
void open_finance_audit(const vb::DateTime& first, const vb::DateTime& last,
                        const std::string& seller_key);
// The document in the fiscal document viewer, with nothing that changes it enabled.
void show_document_read_only(const std::string& fiou_pkey);

}  // namespace finance::reports
