// The customer credit discount of an outgoing document: what the customer may still use, and
// the discount charged to the credit and to the document, which is then recalculated.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace invoicing::workbench {

struct CreditDocument {
  bool found = false;
  std::string customer;    // its name
  vb::Currency available;  // the customer's credit plus what this document already uses
  vb::Currency total;      // fiou_valu
};
CreditDocument credit_document(const std::string& fiou_pkey);

// Gives back the credit the document used, charges the new discount to the customer's credit
// and to the document's discount, and recalculates the document, in one transaction; false,
// with nothing kept, when the recalculation fails.
bool apply_credit_discount(const std::string& fiou_pkey, vb::Currency discount);

}  // namespace invoicing::workbench
