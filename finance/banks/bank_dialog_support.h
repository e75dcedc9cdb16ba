// What the two bank movement dialogs share: a typed amount read exactly (cut to two decimals),
// the amount shown and in words, the reconciled mark that bars dates after today, the
// installation setting that keeps every movement reconciled, and the blinking warning line.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/panel.h"
#include "platform/vb/currency.h"

namespace finance::banks {

// The amount a box or caption holds as SqlNumber reads it, cut to two decimals; 0 when it is no
// number.
vb::Currency typed_amount(const std::string& text);
// "1.234,50" ("STANDARD").
std::string standard(vb::Currency value);
// The amount in words, in reais and centavos.
std::string in_words(vb::Currency value);

// The reconciled mark changed: ticked moves the date to today and bars later dates; cleared
// lets any date be chosen and keeps the date shown.
void reconciled_changed(const ui::CheckBox& mark, ui::DatePicker& date);

// True when the installation keeps every bank movement of the dialogs reconciled on the date
// they propose (setting "FINA_BANCO_SEMPRE_CONCILIADO" = "1"): the mark and the date are then
// not the user's to change.
bool always_reconciled();

// One tick of the warning line's blink: alternates its background between the button face and
// light red while it holds a text.
void blink(ui::Panel& status);

}  // namespace finance::banks
