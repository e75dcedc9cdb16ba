// Per-user program settings: texts kept for the user who runs the program, addressed by
// application name, section and key (the login's last user and database, the window state of
// each form, the menu layout). They live in one file in the user's configuration folder
// ($XDG_CONFIG_HOME/voqmarn/user_settings.ini); names compare without regard to letter case.
// Reading never fails (a missing or unreadable file gives the default); a write that cannot
// reach the disk leaves the file as it was and raises run-time error 75.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// The application name the program files its settings under.
inline constexpr const char* kUserSettingsApp = "VoqMarn";

// The section and keys the program uses.
inline constexpr const char* kFormStateSection = "Form_State";
inline constexpr const char* kLoginUserKey = "Login_txtUser";
inline constexpr const char* kLoginDatabaseKey = "Login_cboDatabase";
inline constexpr const char* kMenuPositionPrefix = "Menu Position - ";

std::string GetUserSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view default_value = {});
void SaveUserSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value);
// Removes one key; with an empty key the whole section. Nothing there is no error.
void DeleteUserSetting(std::string_view app, std::string_view section, std::string_view key = {});

// The file the settings are kept in.
std::filesystem::path user_settings_file();

}  // namespace core
