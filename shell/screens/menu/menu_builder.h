// Builds the main window's menu bar and toolbars from the menu tables for the user's rights.
// Every row in a well-formed place is shown; an item or button is enabled only when the user
// holds "H" on its key. A menu row sits under the row whose classification is its own without
// the last 5 characters, so a top item has 4 characters and a row of any other length, or one
// whose parent is missing, is never shown; a row with rows below it at any depth is a pop-up.
// A command item or button naming a command that does not exist is left out and handed back,
// so that one bad row never breaks the menu. The menu bar and toolbars start from nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/menu/menu_tables.h"

namespace ui {
class CommandBarControl;
class CommandBars;
class ImageList;
}  // namespace ui

namespace shell {

inline constexpr const char* kMenuBarTitle = "VoqMarn® 5.0 - Menu de Opções";

struct MenuBuildOptions {
  std::function<bool(std::string_view)> command_exists;  // null: every name exists
  ui::ImageList* icons_16 = nullptr;
  ui::ImageList* icons_32 = nullptr;
};

// A row left out: its key and the command it names.
struct SkippedRow {
  std::string key;
  std::string command;
};

std::vector<SkippedRow> build_command_bars(ui::CommandBars& bars, const MenuTables& tables,
                                           const MenuBuildOptions& options);

// The item key a menu or toolbar control was built for (a menu control's Tag, the text before
// the first "|" of a button's parameter), and the command it runs (the text after the first
// "|", or the whole parameter, trimmed).
struct ControlCommand {
  std::string key;
  std::string command;
};
ControlCommand command_of(const ui::CommandBarControl& control);

}  // namespace shell
