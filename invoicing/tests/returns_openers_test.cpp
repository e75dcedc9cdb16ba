// Where the return screen, the prescription list and report, the inbound document view and
// the series number dialog open from: the menu commands, the supplier purchase analysis and
// the invoicing workbench's bar.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/lookups/frmChangeFiscalNumber.h"
#include "invoicing/screens/lookups/frmConsultaNotaFiscalEntrada.h"
#include "invoicing/screens/prescriptions/frmReceita_Maintenance.h"
#include "invoicing/screens/prescriptions/frmReceita_Report.h"
#include "invoicing/screens/returns/frmDocument_Out_Return.h"
#include "invoicing/screens/returns/return_commands.h"
#include "invoicing/tests/workbench_fixture.h"
#include "purchasing/supplier_rating/purchase_analysis_store.h"
#include "shell/commands/command_registry.h"

namespace invoicing::test {
namespace {

TEST_F(WorkbenchTest, TheMenuAndTheCallersOpenTheReturnAndLookUpForms) {
  shell::CommandRegistry registry;
  add_return_commands(registry);
  (*registry.find("CALL_Vendas_Devolucao"))();
  ASSERT_NE(Forms().find<frmDocument_Out_Return>(), nullptr);
  EXPECT_TRUE(Forms().find<frmDocument_Out_Return>()->Visible());
  Forms().unload<frmDocument_Out_Return>();
  (*registry.find("CALL_Vendas_Receitas"))();
  ASSERT_NE(Forms().find<frmReceita_Maintenance>(), nullptr);
  EXPECT_TRUE(Forms().find<frmReceita_Maintenance>()->Visible());
  Forms().unload<frmReceita_Maintenance>();
  bool report = false;
  host.on_modal<frmReceita_Report>([&](frmReceita_Report& r) {
    report = true;
    r.cmdClose.user_click();
  });
  (*registry.find("CALL_Rpt_Receita"))();
  EXPECT_TRUE(report);

  // The supplier purchase analysis' "Detalhes" shows the inbound document.
  conn().execute("INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code) VALUES ('IN1', '77')");
  std::string shown;
  host.on_modal<frmConsultaNotaFiscalEntrada>([&](frmConsultaNotaFiscalEntrada& v) {
    shown = v.CurrentKey;
    v.cmdFechar.user_click();
  });
  purchasing::purchase_analysis::inbound_viewer()("IN1");
  EXPECT_EQ(shown, "IN1");
  purchasing::purchase_analysis::install_inbound_viewer(nullptr);

  // "Numeração de Nota" on the workbench's bar.
  frmFaturamento& form = open();
  bool dialog = false;
  host.on_modal<frmChangeFiscalNumber>([&](frmChangeFiscalNumber& d) {
    dialog = true;
    d.cmdClose.user_click();
  });
  // The only series is an NF-e one: refused as the dialog opens.
  host.answer(
      "A série selecionada possui sequenciamento baseado no último documento emitido, não sendo "
      "possível manipulá-lo.",
      ui::vbOK);
  form.CommandBars_Principal.user_execute(40);
  EXPECT_TRUE(dialog);
}

}  // namespace
}  // namespace invoicing::test
