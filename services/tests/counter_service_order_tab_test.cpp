// The counter's service-order position, as the program's start installs it: the console's grid
// under the position's filters (open only, customer name part with its wildcards taken
// literally, type and status), the statuses of the chosen type and the console's command bar
// without its exit command.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

using Counter = sales::counter_sale::frmPedVenda_Balcao;

class CounterServiceOrderTabTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000001', '000001', 'ACME', 'Acme'), ('01000003', '000003', 'BETA D''Ávila',"
        " 'Beta');"
        "INSERT INTO OS_Tipo (osti_pkey, osti_desc) VALUES ('001', 'Assistência'), ('002',"
        " 'Instalação');"
        "INSERT INTO OS_Status (osst_pkey, osst_desc, osst_color) VALUES ('AB', 'Aberta', 65280),"
        " ('FE', 'Fechada', 255), ('IN', 'Instalando', 0);"
        "INSERT INTO OS_Status_Tipo (osxx_osst_fkey, osxx_osti_fkey) VALUES ('IN', '002')");
    order("A", "0000000001", "001", "01000001");
    order("B", "0000000002", "001", "01000003");
    conn().execute("UPDATE OS SET oser_encerramento = '2026-06-01' WHERE oser_pkey = 'B'");
  }
  ui_test::TestHost host;
};

TEST_F(CounterServiceOrderTabTest, ThePositionListsTheServiceOrdersOfItsFilters) {
  Counter& f = Forms().renew<Counter>();
  f.Show();
  ASSERT_TRUE(f.tabBalcao.TabVisible(Counter::kOrdensServico));
  const ui::CommandBarControl* exit = f.CommandBars_OS.FindControl(0, 130);
  EXPECT_TRUE(exit == nullptr || !exit->Visible());
  f.cmdRefreshGrid.Click();
  EXPECT_EQ(f.rptOS.Records().Count(), 1);  // open ones only, at first
  f.chkNaoExibirEncerrados.SetValue(ui::vbUnchecked);
  f.cmdRefreshGrid.Click();
  EXPECT_EQ(f.rptOS.Records().Count(), 2);
  f.optCliente_Parcial.SetValue(true);
  f.optCliente_Parcial_Click();
  struct Case {
    const char* part;
    int rows;
  } cases[] = {{"beta d'", 1}, {"%", 0}, {"_CME", 0}, {"cme", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    f.txtCliente_Parcial.SetText(c.part);
    f.cmdRefreshGrid.Click();
    EXPECT_EQ(f.rptOS.Records().Count(), c.rows);
  }
  // The statuses follow the type: those of no type and those of the type chosen.
  const auto statuses = [&] {
    std::string list;
    for (int i = 0; i < f.cboOS_Status.ListCount(); ++i)
      list += "[" + vb::Trim(f.cboOS_Status.List(i).substr(0, 20)) + "]";
    return list;
  };
  f.cboOS_Tipo.SetListIndex(2);  // Instalação
  f.cboOS_Tipo_Click();
  EXPECT_EQ(statuses(), "[<TODOS>][Aberta][Fechada][Instalando]");
  f.cboOS_Tipo.SetListIndex(0);
  f.cboOS_Tipo_Click();
  EXPECT_EQ(statuses(), "[<TODOS>]");
  // The free position's button opens a new service order on its own form.
  bool shown = false;
  host.on_modal<frmOrdemServico>([&](frmOrdemServico& o) {
    shown = true;
    o.Hide();
  });
  f.cmdLIVRE_Novo_OS.Click();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace services::test
