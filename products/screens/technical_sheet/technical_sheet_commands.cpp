#include "products/screens/technical_sheet/technical_sheet_commands.h"

#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"

namespace products::technical_sheet {

void add_technical_sheet_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Estoque_Ficha_Tecnica", [] { show_technical_sheet(); });
}

}  // namespace products::technical_sheet
