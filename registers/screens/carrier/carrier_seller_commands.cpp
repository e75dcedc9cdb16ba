/*
 * Binds two command names to form openers: the carrier card is shown modally, the seller card
 * through Show. Each form is fetched when its command runs, not at registration.
 */
#include "registers/screens/carrier/carrier_seller_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/carrier/frmCarrier.h"
#include "registers/screens/seller/frmSeller.h"

namespace registers {

void add_carrier_seller_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Transportadoras", [] { Forms().get<frmCarrier>().ShowModal(); });
  registry.add("CALL_Cadastro_Vendedores", [] { Forms().get<frmSeller>().Show(); });
}

}  // namespace registers
