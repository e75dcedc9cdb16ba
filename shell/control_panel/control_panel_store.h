// What the control panel reads from the database: whether the user may use it, by the rights
// on the menu items and toolbar buttons that open it. Errors reach the caller.
#pragma once

#include <functional>
#include <string_view>

#include "platform/db/connection.h"

namespace shell {

// The main window's command that opens the control panel.
inline constexpr const char* kControlPanelCommand = "CALL_Painel_Controle";

// True when a rights row of the user, or of one of the user's groups, holds "H" (letter case
// counts) on a menu item or toolbar button that runs the control panel's command.
bool user_may_use_control_panel(db::Connection& conn, std::string_view user_key);

// The panel's functions that belong to areas above the shell (the table export) open through
// actions those areas set, by the item's key (compared without letter case); an item without
// one opens nothing.
using ControlPanelAction = std::function<void()>;
void set_control_panel_action(std::string_view key, ControlPanelAction action);
const ControlPanelAction* control_panel_action(std::string_view key);

}  // namespace shell
