// CustomerFormState: the customer card's private values used by its required-field rules,
// masks, goals, address look-ups and command buttons.
#pragma once

namespace registers {

struct CustomerFormState {};

}  // namespace registers
