// A form's window state between sessions, kept in the user's settings (core/settings/
// user_settings.h) under "Form_State" and the form's name: maximised unless it was closed in the
// normal state (a minimised window comes back maximised).
#pragma once

namespace ui {
class Form;
}

namespace core {

void RestoreWindowState(ui::Form& form);
void SaveWindowState(const ui::Form& form);

}  // namespace core
