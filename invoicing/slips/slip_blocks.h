// The blocks layouts 1 to 3 share, each placed from a first column to the slip's width: the
// branch, the document and seller lines, the customer, and the closing block with the total,
// the thanks, the branch's internet address and the delivery address.
#pragma once

#include <string>

#include "invoicing/slips/slip_section.h"
#include "invoicing/slips/slip_store.h"
#include "platform/vb/currency.h"

namespace slips {

// Name (wrapped when asked), street and number, city and state, phone and CNPJ, centred.
void branch_block(SlipSection& s, const SlipHeader& h, int from, int to, bool wrap_name);
// The number label and the document's last eight characters, the date on the right; a rule;
// the seller and the time on the right.
void document_block(SlipSection& s, int from, int to, const std::string& label, const SlipHeader& h,
                    const std::string& date, const std::string& seller);
// The customer line given, then the customer's street and number, city and state.
void customer_block(SlipSection& s, int from, int to, const std::string& customer,
                    const SlipHeader& h);
// "Total a Pagar" with the total in amount format A, a rule, the thanks, the branch's internet
// address and the delivery address (a blank line where the street is missing).
void closing_block(SlipSection& s, int from, int to, const SlipHeader& h,
                   const vb::Currency& total);

}  // namespace slips
