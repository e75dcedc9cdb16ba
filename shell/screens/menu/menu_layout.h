// The arrangement of the main window's toolbars, kept per user in the per-user settings file:
// each toolbar's dock position, its line and place there, and whether it is shown, by its name, in
// the section "Menu Position - " + the user key. The first build for a user on a workstation keeps
// the tables' arrangement and sets the reset flag (section "Toolbars", key "Reset - " + the user
// key, "1"); later builds load the arrangement saved at the last close. Clearing the flag
// gives the tables' arrangement once more.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class CommandBars;
}

namespace shell {

inline constexpr const char* kToolbarsSection = "Toolbars";
inline constexpr const char* kResetKeyPrefix = "Reset - ";

std::string layout_section(std::string_view user_key);

// After a build: loads the saved arrangement, or, on the user's first build, sets the flag.
void apply_saved_layout(ui::CommandBars& bars, std::string_view user_key);
// At the close: writes the current arrangement. Errors reach the caller.
void save_layout(ui::CommandBars& bars, std::string_view user_key);

}  // namespace shell
