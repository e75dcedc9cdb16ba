// The main window's commands of product codes, attributes, labels and equipment, and the
// openers the product card and the document viewer reach: the description composer and the
// unit-conversion mask of an item.
#pragma once

#include <optional>
#include <string>

#include "shell/commands/command_registry.h"

namespace products::codes {

void add_product_code_commands(shell::CommandRegistry& registry);

// The unit-mask dialog on one item: the chosen conversion key ("" when dropped) and whether the
// mask is in use, or nothing when the user closed it.
struct UnitMaskAnswer {
  std::string key;
  bool use_mask = false;
};
std::optional<UnitMaskAnswer> show_unit_mask(const std::string& current_key,
                                             const std::string& origin_unit,
                                             const std::string& item_key,
                                             const std::string& item_table, bool can_save);

// Installs the product card's description composer and grade register.
void install_description_composer();
void install_grade_register();

}  // namespace products::codes
