// What the confection wizard's pages share about their controls: the exclamation message box
// that sends the focus back to a field, and the entries of its lists, which carry their code
// as the entry's key and at the start of the text.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/control.h"

namespace production::confection {

void warn(const std::string& text, ui::Control* focus = nullptr);
// The key of the chosen entry; empty when none is chosen.
std::string key_of(const ui::ComboBox& combo);
// The first entry, from `from` on, whose first `width` characters equal the value's, in any
// case; -1 for an empty value or none.
int entry_of(const ui::ComboBox& combo, const std::string& value, int width, int from = 0);

}  // namespace production::confection
