// The command bars' states by selection, position tab, page and blocking rights; the
// dispatcher's own check of them; the folder locks and rights registered under the screen.
#include <gtest/gtest.h>

#include <map>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/tests/sales_flow_actions_fixture.h"

namespace sales::test {
namespace {

class SalesFlowPermissionsTest : public SalesFlowActionsTest {
 protected:
  // The states of the order bar's top-level entries, by id.
  static std::map<int, bool> states(frmFluxoVendas_New& form) {
    std::map<int, bool> out;
    ui::CommandBars& bars = form.ped.CommandBars;
    for (int b = 1; b <= bars.Count(); ++b)
      for (int i = 1; i <= bars.Item(b).Controls().Count(); ++i) {
        ui::CommandBarControl& c = bars.Item(b).Controls().Item(i);
        out[c.Id()] = c.Enabled();
      }
    return out;
  }
  static std::map<int, bool> only(std::initializer_list<int> on) {
    std::map<int, bool> out;
    for (int id : {10, 20, 30, 35, 40, 50, 60, 65, 75, 80, 85, 95, 90, 100, 105, 110, 130})
      out[id] = id == 130;
    for (int id : on) out[id] = true;
    return out;
  }
};

struct StateCase {
  const char* name;
  int position;
  bool analytic;
  const char* chosen;   // the order chosen, or null
  const char* blocked;  // a right the user holds, or null
  std::initializer_list<int> on;
};

TEST_F(SalesFlowPermissionsTest, OrderBarFollowsSelectionPositionPageAndRights) {
  order("O3", "0000000003", "C1", "S1", 4);
  item("O3-1", "O3", "P1", 2, 10, "seli_qty_cancelado = 2");
  order("O4", "0000000004", "C1", "S1", 5);
  item("O4-1", "O4", "P1", 2, 10, "seli_qty_faturar = 2");
  const StateCase cases[] = {
      {"nothing chosen, all positions", 0, false, nullptr, nullptr, {10, 65}},
      {"nothing chosen, cancelled", 5, false, nullptr, nullptr, {10}},
      {"chosen, all positions",
       0,
       false,
       "O1",
       nullptr,
       {10, 20, 30, 35, 40, 50, 60, 65, 75, 80, 85, 100, 105, 110}},
      {"chosen, released, release blocked",
       3,
       false,
       "O4",
       "PEDIDO: BLOQUEAR BOTÃO LIBERAR FATURAMENTO",
       {10, 20, 30, 35, 40, 50, 60, 65, 75, 80, 90, 100, 105, 110}},
      {"chosen, cancelled", 5, false, "O3", nullptr, {10, 20, 30, 40, 50, 60, 65, 75, 80, 110}},
      {"chosen, analytic",
       0,
       true,
       "O1",
       "PEDIDO: BLOQUEAR BOTÃO NOVO",
       {20, 40, 50, 60, 65, 75, 80, 110}},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute("DELETE FROM VOQ_Function_Security_User");
    if (c.blocked != nullptr) grant(c.blocked);
    frmFluxoVendas_New& form = open_orders(c.position);
    if (c.analytic) form.ped.tabSub.SetTab(1);
    ui::ReportControl& grid = c.analytic ? form.ped.rptAnal : form.ped.rptSint;
    grid.SelectedRows().DeleteAll();
    if (c.chosen != nullptr)
      select(grid, c.analytic ? flow::kItemOrderKey : flow::kOrdKey, c.chosen);
    form.Aplicar_Permissoes();
    EXPECT_EQ(states(form), only(c.on));
  }
}

// The entry's state is applied again before a command runs: a right given after the entry
// was enabled, or the bar reached without a choice, runs nothing.
TEST_F(SalesFlowPermissionsTest, TheDispatcherRunsNoBlockedCommand) {
  frmFluxoVendas_New& form = open_orders();
  select(form.ped.rptSint, flow::kOrdKey, "O1");
  ASSERT_TRUE(entry(form.ped.CommandBars, "Excluir")->Enabled());
  grant("PEDIDO: BLOQUEAR BOTÃO EXCLUIR");
  run(form, "Excluir");  // no question is queued: one shown would fail the test
  EXPECT_EQ(count("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = 'O1'"), 1);
  EXPECT_FALSE(entry(form.ped.CommandBars, "Excluir")->Enabled());
}

// The folder locks are asked under the screen's name, so giving one locks the folder.
TEST_F(SalesFlowPermissionsTest, AFolderLockGivenToTheUserLocksItsFolder) {
  grant("BLOQUEAR PASTA ORCAMENTO");
  frmFluxoVendas_New& form = Forms().get<frmFluxoVendas_New>();
  form.Show();
  EXPECT_FALSE(form.tabFluxo.TabEnabled(frmFluxoVendas_New::kTabOrcamento));
  EXPECT_EQ(form.tabFluxo.Tab(), frmFluxoVendas_New::kTabPedido);
}

// On the budgets folder: nothing chosen leaves only the free event; the analytic page keeps
// deletion, position and the order off.
TEST_F(SalesFlowPermissionsTest, BudgetBarFollowsSelectionAndPage) {
  budget("B1", "0000000011", "S1");
  frmFluxoVendas_New& form = open_orders();
  form.tabFluxo.SetTab(frmFluxoVendas_New::kTabOrcamento);
  form.cmdRefreshGrid_Click(0);
  ui::CommandBars& bar = form.orc.CommandBars;
  const auto on = [&](int id) { return bar.FindControl(0, id)->Enabled(); };
  form.orc.rptSint.SelectedRows().DeleteAll();
  form.Aplicar_Permissoes();
  EXPECT_FALSE(on(20));
  select(form.orc.rptSint, flow::kBudKey, "B1");
  for (int id : {20, 30, 40, 50, 60, 65, 70}) EXPECT_TRUE(on(id)) << id;
  form.orc.tabSub.SetTab(1);
  select(form.orc.rptAnal, flow::kBudItemBudgetKey, "B1");
  for (int id : {30, 50, 60}) EXPECT_FALSE(on(id)) << id;
  for (int id : {20, 40, 65, 70}) EXPECT_TRUE(on(id)) << id;
}

// The goals bar follows the keys of the chosen goals row.
TEST_F(SalesFlowPermissionsTest, GoalsBarFollowsTheRowsKeys) {
  frmFluxoVendas_New& form = open_orders();
  form.tabFluxo.SetTab(frmFluxoVendas_New::kTabCRM);
  ui::ReportRecord& r = form.rptMeta.Records().Add();
  r.AddItem(vb::Variant("P1"));
  r.AddItem(vb::Variant(""));
  form.rptMeta.Populate();
  form.iCol_Prod_Pkey = 0;
  form.iCol_Cust_Pkey = 1;
  form.iCol_Fiou_Pkey = -1;
  ASSERT_TRUE(form.rptMeta.user_select(form.rptMeta.Rows().Row(0)));
  EXPECT_EQ(form.sCRM_Prod_Pkey, "P1");
  ui::CommandBars& bar = form.CommandBars_CRM;
  EXPECT_TRUE(bar.FindControl(0, 10)->Enabled());
  EXPECT_TRUE(bar.FindControl(0, 40)->Enabled());
  EXPECT_FALSE(bar.FindControl(0, 20)->Enabled());
  EXPECT_FALSE(bar.FindControl(0, 30)->Enabled());
}

}  // namespace
}  // namespace sales::test
