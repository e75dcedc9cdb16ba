#include <array>

#include "core/settings_catalog.h"

namespace voq {
namespace {

// The settings of purchasing, stock, inbound documents, invoicing, service orders and finance.
// Their seed rows are core/schema/016_settings_stock_finance.sql, settings_seed_sql() of this
// table.
constexpr std::array<SettingDeclaration, 0> kSettings = {};

}  // namespace

std::span<const SettingDeclaration> stock_finance_settings() { return kSettings; }

}  // namespace voq
