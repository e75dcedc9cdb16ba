#include "products/form/product_form_commands.h"

namespace products {

void add_product_form_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace products
