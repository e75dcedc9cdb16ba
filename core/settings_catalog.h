// The one declaration of the system's settings: key, type letter, default and description of
// every setting the program knows. The seed rows of `VOQ_Setting` in a new database are
// exactly these (the schema test checks that they agree), and the parameters editor takes
// its descriptions from here. Areas add their settings to the table in settings_catalog.cpp.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace voq {

struct SettingDeclaration {
  std::string_view key;                 // `sett_pkey`, as the callers spell it
  std::string_view type;                // `sett_type`: "S" text, "N" number or switch
  std::string_view default_value;       // the seeded `sett_valu`
  std::string_view description;         // `sett_desc`
  std::string_view module = "VoqMarn";  // `sett_modu`
};

std::span<const SettingDeclaration> settings_catalog();

// The declaration of a key (compared without regard to letter case), or null.
const SettingDeclaration* find_setting(std::string_view key);

// The INSERT statement that seeds the catalog's rows, as the schema file holds it.
std::string settings_seed_sql();

}  // namespace voq
