// The search event of the summary panels' customer, product and line-of-business filter fields:
// the search dialog (mode 0) or the typed code (any other mode) fills the field's code and
// description and hands back the key; found is true when the field shows a description. A
// customer code is filled with zeros to the field's code length and looked up with the company
// code in front; a line of business hands back its composed key even when no such line exists.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/ui/lookup_field.h"

namespace analytics::start_panel {

// Whether a typed code that names nothing is told to the user.
enum class UnknownCode { Quiet, Told };

// The product search dialog's product-kind filters (normal, confected, serial, direct sale,
// prescription, inactive, assembled): their first state and which the user may change.
struct ProductKinds {
  std::array<bool, 7> on;
  std::array<bool, 7> changeable;
};

void customer_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode,
                     UnknownCode unknown);
void product_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode,
                    UnknownCode unknown, const std::optional<ProductKinds>& kinds = std::nullopt);
void branch_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode,
                   UnknownCode unknown);

}  // namespace analytics::start_panel
