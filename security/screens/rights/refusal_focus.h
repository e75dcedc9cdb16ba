// Where a refused check takes the user: to the field the first refusal is about, with the tab
// pages holding it brought up, so that the user corrects it straight away.
#pragma once

#include <vector>

#include "security/pending/Pendencia.h"

namespace ui {
class Form;
}

namespace security {

// The field of the first "not permitted" item gets the focus: the control the item names in
// Campo; else the mandatory field whose mark (a Tag "|NAME") the text "O campo NAME ..." names;
// else the field whose caption the text names. False when none could take the focus.
bool focus_first_refusal(ui::Form& form, const std::vector<Pendencia>& items);

}  // namespace security
