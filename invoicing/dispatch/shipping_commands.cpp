#include "invoicing/dispatch/shipping_commands.h"

#include "invoicing/series/frmFiscal_Series_Maint.h"

namespace invoicing {

void add_shipping_commands(shell::CommandRegistry&) { install_series_list(); }

}  // namespace invoicing
