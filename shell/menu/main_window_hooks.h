// What the areas above the shell show from the main window: the personal start panel, the
// message board and the CRM reminders with their pop-up. Each area sets its part when it is
// built; until then the part is empty and the main window shows nothing in its place, so a
// start-up or a reminder tick never fails for want of it.
#pragma once

#include <functional>
#include <string>

namespace shell {

struct MainWindowHooks {
  // The user's start panel (`CALL_Bom_Dia`): the area picks the panel of the installation.
  std::function<void()> start_panel;
  // The message board of wall alerts and group messages, shown modally.
  std::function<void()> message_board;
  // How many wall alerts of the employee are due now.
  std::function<long(const std::string& employee)> due_wall_alerts;
  // The due reminders: with `popup` the pop-up with their number (or the open reminder list
  // refreshed), otherwise the reminder list; false when the list could not be shown.
  std::function<bool(bool popup)> show_alerts;
  // Closes the reminder pop-up.
  std::function<void()> close_popup;
  // The CRM events centre (`CALL_Crm_Central`); false when it could not be shown, after the
  // area has unloaded its form.
  std::function<bool()> events_centre;
};

// The session's hooks, for the areas to set and the main window to call.
MainWindowHooks& main_window_hooks();

}  // namespace shell
