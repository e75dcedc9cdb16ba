// What the form routines read and write alike on controls of several kinds: the letters of a
// Tag, the text a control holds, and letting pending events run when there is a desktop.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class Control;
}

namespace core::form_controls {

// Whether the control's Tag, upper-cased, holds the letter.
bool tag_has(const ui::Control& control, char letter);

// The text the user typed into the control: a text box's or combo's Text, a masked box's
// typed characters, a look-up field's code; "" for other kinds.
std::string text_of(const ui::Control& control);
// Puts a text back into the control of one of those kinds; other kinds are left alone.
void set_text_of(ui::Control& control, const std::string& text);

// Sets Locked on the kinds that have it; false for a kind without it.
bool set_locked(ui::Control& control, bool locked);

// DoEvents when a Host runs.
void do_events();

}  // namespace core::form_controls
