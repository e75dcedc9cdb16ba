/*
 * Ties the menu command's name to show_product_photos, which runs when the command is called.
 */
#include "products/screens/records/record_commands.h"

#include "products/screens/records/frmProduct_Foto.h"

namespace products {

void add_record_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Fotos_Produto", [] { show_product_photos(); });
}

}  // namespace products
