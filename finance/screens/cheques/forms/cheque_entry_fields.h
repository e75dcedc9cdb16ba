// The entry fields the cheque forms share: the value typed (right-most "," or "." as decimal
// mark, cut to two decimals) and the bank code with its name, confirmed by Enter or found by F3.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace finance::cheques {

// None for a text that is no number.
std::optional<vb::Currency> typed_value(const std::string& text);
// Zero-fills the code to three digits and shows the name of the company's bank of that code;
// false when there is none.
bool confirm_bank(ui::TextBox& code, ui::Panel& name);
// Whether the cheque has its bank: the name shown, or a code typed but not yet confirmed that
// names one of the company's banks (then confirmed as Enter would).
bool bank_filled(ui::TextBox& code, ui::Panel& name);
// The bank search: the chosen bank's code and name, nothing when none was chosen.
void search_bank(ui::TextBox& code, ui::Panel& name);
// The bank code's keys: a changed code empties the name; Enter confirms it (the focus moves to
// `next`, or stays with the code selected when there is no such bank); F3 searches and moves to
// `next`; Esc runs `close`; leaving a code unconfirmed confirms it in place.
void wire_bank_code(ui::TextBox& code, ui::Panel& name, ui::Control& next,
                    std::function<void()> close);

}  // namespace finance::cheques
