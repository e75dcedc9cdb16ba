#include <array>

#include "core/settings_catalog.h"

namespace voq {
namespace {

// The settings of products, customers, suppliers, budgets, sales orders and counter sale. Their
// seed rows are core/schema/015_settings_registers_sales.sql, settings_seed_sql() of this table.
constexpr std::array<SettingDeclaration, 0> kSettings = {};

}  // namespace

std::span<const SettingDeclaration> registers_sales_settings() { return kSettings; }

}  // namespace voq
