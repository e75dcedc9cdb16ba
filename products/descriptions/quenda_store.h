// What the Quenda description composer reads: the product's parts, its first supplier link, the
// suppliers, the product types (all, or those of a supplier's product guide), the guide's names
// and designers, the designers of all products and the product's extension texts. It writes
// nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace products::descriptions {

struct QuendaProduct {
  std::string type, desc, technical, alias, dimensions, finish, designer;
  double width = 0, depth = 0, height = 0;  // cut to two decimals
};
std::optional<QuendaProduct> quenda_product(const std::string& key);
// The supplier and the supplier's reference of the product's first supplier link.
std::optional<std::pair<std::string, std::string>> first_supplier(const std::string& product);
// The supplier's code and name; nullopt when it does not exist.
std::optional<std::pair<std::string, std::string>> supplier(const std::string& key);
struct ProductType {
  std::string code, desc;
};
std::vector<ProductType> product_types(const std::string& supplier_key);
int guide_rows(const std::string& supplier_key);
std::vector<std::string> guide_names(const std::string& supplier_key, const std::string& type);
std::vector<std::string> guide_designers(const std::string& supplier_key, const std::string& type);
std::vector<std::string> product_designers();
// The product name and the additional information of the extension row.
std::optional<std::pair<std::string, std::string>> extension_texts(const std::string& product);

}  // namespace products::descriptions
