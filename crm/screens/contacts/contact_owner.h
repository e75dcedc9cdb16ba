// The owner of a contact in the contact form and the contact list: a customer, a supplier or a
// carrier, found by its typed code (zero-filled to the kind's width, after the company code) or
// picked in the kind's search, shown as code and name in a code-and-description field; and the
// register cards a CRM window opens for a customer or a supplier.
#pragma once

#include <string>

#include "platform/ui/lookup_field.h"

namespace crm {

class ContactStore;

// The look-up of `field` for an owner of `table` (a cont_tabl kind) with codes of `width`:
// mode kLookupCode resolves the typed code, kLookupSearch opens the search. `key` gets the
// owner's key; `found` whether the field shows a name.
void search_owner(ui::CodeDescription& field, const ContactStore& store, const std::string& table,
                  int width, std::string& key, bool& found, int mode);

// The customer's or supplier's card on that record, shown modally and unloaded when it closes.
void show_customer_card(const std::string& cust_pkey);
void show_supplier_card(const std::string& dist_pkey);

}  // namespace crm
