// The captions of a form's fields as the user reads them, to find the field a message names
// ("O campo NOME é de preenchimento obrigatório") and take the user there, tab page and all.
#pragma once

#include <string>
#include <string_view>

namespace ui {

class Control;
class Form;

// The caption beside a field: the one the renderer draws from its layout, or the label control
// placed as its caption; "" when it has none.
std::string field_caption(const Control& field);

// The field a message names by its caption, whole words and in any case: the one named first,
// the longest caption where two start at one place; null when it names none.
Control* field_named(Form& form, std::string_view message);

// Brings up the tab pages holding the control and gives it the focus; false when it cannot
// take the focus now.
bool reveal_and_focus(Control& control);

// field_named and reveal_and_focus together; false when the message names no field that could
// take the focus.
bool focus_field_named(Form& form, std::string_view message);

}  // namespace ui
