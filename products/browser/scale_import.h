// The import of a legacy scale system's products (tables toledo_produtos and toledo_receitas,
// kept by that system in the company's database): each product of the register that the legacy
// system lists by its code and that has no scale parameters yet gets them, with its nutrition
// facts and its recipe text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace products::browser {

struct LegacyScaleProduct {
  std::string code, portion, description, recipe;
  int shelf_days = 0;
  // Energy, carbohydrates, proteins, total fats, saturated fats, fibre, sodium.
  std::vector<double> nutrients;
};

// The legacy products in the order the table returns them, each with its recipe's text; none
// when the legacy tables are missing from the database (nullopt).
std::optional<std::vector<LegacyScaleProduct>> legacy_scale_products(db::Connection& conn);

// A portion is in grams when its text ends in a capital "G" or holds "gr" in any case; its
// quantity is the number its digits alone write.
bool portion_in_grams(const std::string& portion);
int portion_quantity(const std::string& portion);

struct ScaleImportResult {
  int imported = 0;
  int skipped = 0;  // no product of that code, or parameters already there
};
// Imports every legacy product, in batches of one transaction each; `progress` is told the
// position (from 1) and the count before each.
ScaleImportResult import_scale_products(db::Connection& conn,
                                        const std::function<void(int, int)>& progress);

}  // namespace products::browser
