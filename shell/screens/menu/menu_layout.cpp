/*
 * Stores and restores the place of each command bar through the user settings, one section per
 * user and four values per bar. apply_saved_layout runs after the bars are built, because it
 * changes existing bars and creates none; save_layout writes the values that it reads next time. A
 * stored value that does not parse is passed over, and the bar keeps what the build gave it.
 */
#include "shell/screens/menu/menu_layout.h"

#include <charconv>

#include "core/settings/user_settings.h"
#include "platform/ui/command_bars.h"

namespace shell {
namespace {

// The keys hang on the bar's title, so a bar given a new title no longer finds its saved values.
std::string position_key(const ui::CommandBar& bar) { return bar.Title() + " - Position"; }
std::string visible_key(const ui::CommandBar& bar) { return bar.Title() + " - Visible"; }
std::string row_key(const ui::CommandBar& bar) { return bar.Title() + " - Row"; }
std::string place_key(const ui::CommandBar& bar) { return bar.Title() + " - Place"; }

// A count of lines or places as written by save_layout; -1 for anything else.
int whole_number(const std::string& text) {
  // The whole text must be digits for a number from 0 to 99: "7" gives 7, while "12x", "100", "-3"
  // and an empty text give -1.
  int n = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return -1;
  return n >= 0 && n < 100 ? n : -1;
}

// A dock position as written by save_layout; -1 for anything else.
int dock_position(const std::string& text) {
  int p = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), p);
  if (ec != std::errc() || end != text.data() + text.size()) return -1;
  return p >= ui::xtpBarTop && p <= ui::xtpBarFloating ? p : -1;
}

}  // namespace

std::string layout_section(std::string_view user_key) {
  return core::kMenuPositionPrefix + std::string(user_key);
}

void apply_saved_layout(ui::CommandBars& bars, std::string_view user_key) {
  const std::string reset_key = kResetKeyPrefix + std::string(user_key);
  if (core::GetUserSetting(core::kUserSettingsApp, kToolbarsSection, reset_key) != "1") {
    // The flag is set and nothing is loaded, so the bars stay as built; the next call finds "1"
    // and goes on to the saved values.
    core::SaveUserSetting(core::kUserSettingsApp, kToolbarsSection, reset_key, "1");
    return;
  }
  const std::string section = layout_section(user_key);
  for (int i = 1; i <= bars.Count(); ++i) {
    ui::CommandBar& bar = bars.Item(i);
    const int position =
        dock_position(core::GetUserSetting(core::kUserSettingsApp, section, position_key(bar)));
    if (position >= 0) bar.SetPosition(position);
    const int row =
        whole_number(core::GetUserSetting(core::kUserSettingsApp, section, row_key(bar)));
    const int place =
        whole_number(core::GetUserSetting(core::kUserSettingsApp, section, place_key(bar)));
    // Row and place count within a dock position, which is why that is set first, and they are
    // used only as a pair.
    if (row >= 0 && place >= 0) bar.SetDockRow(row, place);
    const std::string visible =
        core::GetUserSetting(core::kUserSettingsApp, section, visible_key(bar));
    if (visible == "0" || visible == "1") bar.SetVisible(visible == "1");
  }
}

void save_layout(ui::CommandBars& bars, std::string_view user_key) {
  const std::string section = layout_section(user_key);
  // Bars are numbered from 1. The reset flag is left alone here.
  for (int i = 1; i <= bars.Count(); ++i) {
    ui::CommandBar& bar = bars.Item(i);
    core::SaveUserSetting(core::kUserSettingsApp, section, position_key(bar),
                          std::to_string(bar.Position()));
    core::SaveUserSetting(core::kUserSettingsApp, section, visible_key(bar),
                          bar.Visible() ? "1" : "0");
    core::SaveUserSetting(core::kUserSettingsApp, section, row_key(bar),
                          std::to_string(bar.DockRow()));
    core::SaveUserSetting(core::kUserSettingsApp, section, place_key(bar),
                          std::to_string(bar.DockPlace()));
  }
}

}  // namespace shell
