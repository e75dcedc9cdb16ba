// The contact form the carrier card opens to add (empty contact key) or change one of the
// carrier's contacts, shown modally. The area of the shared contacts registers its form here
// when the program starts; until one is registered the card's own small contact dialog
// (frmCarrier_Contact) is used. Either saves the contact as a `Contact` row of table "Carrier"
// whose owner key is the carrier's key, so the card's list finds it.
#pragma once

#include <functional>
#include <string>

namespace registers {

using CarrierContactEditor = std::function<void(
    const std::string& table, const std::string& owner_key, const std::string& contact_id)>;

// Replaces the session's contact form; an empty function brings back the card's own dialog.
void set_carrier_contact_editor(CarrierContactEditor editor);

void edit_carrier_contact(const std::string& table, const std::string& owner_key,
                          const std::string& contact_id);

}  // namespace registers
