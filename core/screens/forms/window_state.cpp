/*
 * Keeps each form's window state as a number in text under the form's name, reduced to normal or
 * maximised both when saving and when restoring.
 */
#include "core/screens/forms/window_state.h"

#include <string>

#include "core/settings/user_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/form.h"

namespace core {

void RestoreWindowState(ui::Form& form) {
  const std::string state = GetUserSetting(kUserSettingsApp, kFormStateSection, form.Name(),
                                           std::to_string(ui::vbMaximized));
  // Text that matches neither number also restores as maximised.
  form.SetWindowState(state == std::to_string(ui::vbNormal) ? ui::vbNormal : ui::vbMaximized);
}

void SaveWindowState(const ui::Form& form) {
  const int state = form.WindowState() == ui::vbNormal ? ui::vbNormal : ui::vbMaximized;
  SaveUserSetting(kUserSettingsApp, kFormStateSection, form.Name(), std::to_string(state));
}

}  // namespace core
