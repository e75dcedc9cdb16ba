// A product's sale packagings (Produto_Embalagem): how many units of the product each holds and
// its measures. A packaging is known by its product and code, unique together, so two
// workstations adding the same code never store it twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace products::packaging {

struct Packaging {
  std::string code, unit;
  vb::Currency factor, height, width, length;
  // Cubic metres, from the measures in centimetres, exact.
  std::string cubage;
};

// The product's code (trimmed), description and unit (trimmed); nothing when there is none.
struct ProductHeader {
  std::string code, description, unit;
};
std::optional<ProductHeader> product_header(db::Connection& conn, const std::string& key);

// The units of measure, by description: key and "key - description".
std::vector<std::pair<std::string, std::string>> units(db::Connection& conn);

// The product's packagings in code order.
std::vector<Packaging> list(db::Connection& conn, const std::string& product);

// False when the product already has a packaging of that code (nothing written).
bool add(db::Connection& conn, const std::string& product, const Packaging& packaging);
// The number of rows removed.
int remove(db::Connection& conn, const std::string& product, const std::string& code);

}  // namespace products::packaging
