// The one declaration of the system's settings: key, type letter, default and description of
// every setting the program knows. The seed rows of `VOQ_Setting` in a new database are
// exactly these (the schema test checks that they agree), and the parameters editor takes
// its descriptions from here. The catalog is joined from parts, each seeded by its own schema
// file: the general part (settings_catalog.cpp, core/schema/002_settings_errors.sql), the
// registers and sales part (settings_catalog_registers_sales.cpp, core/schema/015_*.sql) and
// the stock and finance part (settings_catalog_stock_finance.cpp, core/schema/016_*.sql).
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

// The catalog's parts.
std::span<const SettingDeclaration> general_settings();
std::span<const SettingDeclaration> added_settings();  // core/schema/017_* onwards
std::span<const SettingDeclaration> registers_sales_settings();
std::span<const SettingDeclaration> stock_finance_settings();

// The declaration of a key (compared without regard to letter case), or null.
const SettingDeclaration* find_setting(std::string_view key);

// The INSERT statement that seeds a part's rows, as its schema file holds it (empty for a part
// without rows); without a part, the whole catalog's.
std::string settings_seed_sql(std::span<const SettingDeclaration> part);
std::string settings_seed_sql();

}  // namespace voq
