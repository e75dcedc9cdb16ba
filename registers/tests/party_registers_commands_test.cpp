// The main window's commands of the party registers each show the one instance of their form.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/common/party_register_commands.h"
#include "registers/screens/customer/frmCad_Tipo_Cliente.h"
#include "registers/screens/finance/frmTipoMovimentoFinanc.h"
#include "registers/screens/points/frmCadPontuacao_Beneficiario.h"
#include "registers/screens/points/frmPontuacao_Extrato.h"
#include "registers/screens/simple/frmCad_Canal.h"
#include "registers/screens/simple/frmCad_Setores.h"
#include "registers/tests/finance_register_fixture.h"
#include "shell/commands/command_registry.h"

namespace {

// Adds nothing to the finance fixture; it only gives these tests a suite name of their own.
class PartyCommandsTest : public finance_register_test::FinanceRegisterTest {};

// Runs the command twice and compares form pointers, so a command that built a second form would
// fail. A failed ASSERT returns from this helper only, so the remaining commands are still tried.
template <class F>
void expect_shown(const shell::CommandRegistry& registry, const char* command,
                  const char* caption) {
  SCOPED_TRACE(command);
  const auto* handler = registry.find(command);
  ASSERT_NE(handler, nullptr);
  (*handler)();
  // The form is looked up by its type among the open instances, since the handler returns nothing
  // the test could use.
  F* form = Forms().find<F>();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Caption(), caption);
  (*handler)();
  EXPECT_EQ(Forms().find<F>(), form);  // the same instance again
  // Unloaded here so that the form does not stay open while the next command is tried.
  form->Unload();
}

TEST_F(PartyCommandsTest, EachCommandShowsItsRegister) {
  // A fresh registry holds just what the next call adds, so each handler found was registered by
  // the party registers.
  shell::CommandRegistry registry;
  registers::add_party_register_commands(registry);
  using namespace registers;
  expect_shown<frmTipoMovimentoFinanc>(registry, "CALL_Cadastro_CodFin", "Códigos Financeiros");
  expect_shown<frmCad_Tipo_Cliente>(registry, "CALL_Cadastro_CRM_Tipo_Cliente", "Tipos de Cliente");
  expect_shown<frmCad_Setores>(registry, "CALL_Cadastro_Setores", "Setores");
  expect_shown<frmCad_Canal>(registry, "CALL_Cadastro_Canais", "Canais de Venda");
  expect_shown<frmCadPontuacao_Beneficiario>(registry, "CALL_Crm_Pontos_Benef",
                                             "Beneficiários do Sistema de Pontuação");
  expect_shown<frmPontuacao_Extrato>(registry, "CALL_Crm_Pontos_Extrato", "Extrato de Pontuação");
}

}  // namespace
