// CustomerFormState: the customer card's private values used by its required-field rules,
// masks, goals, address look-ups and command buttons, and the small routines those files share.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/combo_box.h"
#include "platform/ui/masked_edit.h"

namespace registers {

struct CustomerFormState {};

// Selects the first (empty) entry of a state list, then the first entry whose first two
// characters, upper-cased, equal the state code upper-cased.
void select_state(ui::ComboBox& list, std::string_view state_code);

// Puts a text into a masked field: within its mask when the text fits, else unmasked, so that
// nothing typed or stored is lost to the mask.
void put_masked_text(ui::MaskedEdit& field, const std::string& text);

}  // namespace registers
