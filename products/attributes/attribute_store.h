// The reads of the intelligent-code structure that its editor and the product attribute form
// list, the activation and renaming of a value with its audit event (one transaction each), and
// the product's attribute values (`Product_Attributes`), rewritten whole by one save.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace products::attributes {

struct Group {
  std::string key;
  std::string name;  // trimmed
};
struct Definition {
  std::string key;
  std::string name;  // trimmed
  int code_size = 1;
};
struct Value {
  std::string key;
  std::string code;  // trimmed
  std::string name;
  std::optional<bool> inactive;  // nullopt when the column holds no value
};

std::vector<Group> groups();
std::vector<Definition> definitions();
std::vector<Definition> group_definitions(const std::string& group);
std::vector<Definition> definitions_outside(const std::string& group);
std::vector<Value> values_of(const std::string& definition);
// The value's inactive flag as stored now; false when missing.
bool value_inactive(const std::string& value);
// Switches the value's flag (to `inactive`) or renames it, with its event, in one transaction.
void set_value_inactive(const std::string& value, const std::string& shown_name, bool inactive);
void rename_value(const std::string& value, const std::string& old_name,
                  const std::string& new_name);

struct ProductAttribute {
  std::string definition;
  std::string definition_name;  // trimmed
  std::string value;
  std::string value_text;  // trimmed code, " - ", trimmed name
};
// The product's stored choices whose definition and value still exist.
std::vector<ProductAttribute> product_attributes(const std::string& product);
// The product's rows replaced by `rows` (definition, value) in one transaction that locks the
// product: a second workstation saving it waits and then writes its whole list.
void save_product_attributes(const std::string& product,
                             const std::vector<std::pair<std::string, std::string>>& rows);

}  // namespace products::attributes
