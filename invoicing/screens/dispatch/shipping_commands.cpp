#include "invoicing/screens/dispatch/shipping_commands.h"

#include "invoicing/console/console_commands_notes.h"
#include "invoicing/screens/return_items/frmManutNF_Retorno.h"
#include "invoicing/screens/series/frmFiscal_Series_Maint.h"

namespace invoicing {

void add_shipping_commands(shell::CommandRegistry&) {
  install_series_list();
  // The console's "Gerar NF de Retorno" asks which remittance items come back.
  console::manual_document_hooks().return_items = &choose_return_items;
}

}  // namespace invoicing
