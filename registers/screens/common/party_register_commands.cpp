/*
 * Ties six command names to the forms they open. Each lambda asks Forms() for its form only when
 * the command runs, so registering the commands does not itself reach for a form.
 */
#include "registers/screens/common/party_register_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/customer/frmCad_Tipo_Cliente.h"
#include "registers/screens/finance/frmTipoMovimentoFinanc.h"
#include "registers/screens/points/frmCadPontuacao_Beneficiario.h"
#include "registers/screens/points/frmPontuacao_Extrato.h"
#include "registers/screens/simple/frmCad_Canal.h"
#include "registers/screens/simple/frmCad_Setores.h"

namespace registers {

void add_party_register_commands(shell::CommandRegistry& registry) {
  // The string is the name the command is registered under, so changing it here means changing it
  // wherever the command is called by name.
  registry.add("CALL_Cadastro_CodFin", [] { Forms().get<frmTipoMovimentoFinanc>().Show(); });
  registry.add("CALL_Cadastro_CRM_Tipo_Cliente", [] { Forms().get<frmCad_Tipo_Cliente>().Show(); });
  registry.add("CALL_Cadastro_Setores", [] { Forms().get<frmCad_Setores>().Show(); });
  registry.add("CALL_Cadastro_Canais", [] { Forms().get<frmCad_Canal>().Show(); });
  registry.add("CALL_Crm_Pontos_Benef", [] { Forms().get<frmCadPontuacao_Beneficiario>().Show(); });
  registry.add("CALL_Crm_Pontos_Extrato", [] { Forms().get<frmPontuacao_Extrato>().Show(); });
}

}  // namespace registers
