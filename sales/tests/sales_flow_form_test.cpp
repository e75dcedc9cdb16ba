#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_column.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

class SalesFlowScreenTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    order("O1", "0000000001", "C1", "S1", 2);
    item("O1-1", "O1", "P1", 4, 10);
    order("O2", "0000000002", "C2", "S2", 3);
    item("O2-1", "O2", "P1", 1, 10);
    order("O3", "0000000003", "C2", "S3", 4);
    item("O3-1", "O3", "P1", 1, 10);
    budget("B1", "0000000011", "S1");
    budget("B2", "0000000012", "S3");
  }
  frmFluxoVendas_New& open() {
    Forms().unload<frmFluxoVendas_New>();
    frmFluxoVendas_New& form = Forms().get<frmFluxoVendas_New>();
    form.Show();
    form.cboMovimentType.SetListIndex(0);
    return form;
  }
  static std::vector<std::string> column(ui::ReportControl& grid, int item) {
    std::vector<std::string> out;
    for (int i = 0; i < grid.Records().Count(); ++i)
      out.push_back(grid.Records().Record(i).Item(item).Value().text_or_empty());
    return out;
  }
};

// A seller restricted to his group sees the restricted entry first, only his group's sellers,
// and only their rows, the server choosing them; a locked seller list stays on his own seller,
// also after "&Limpar Filtros".
TEST_F(SalesFlowScreenTest, RestrictedSellerListsAndRows) {
  conn().execute_script(
      "UPDATE Seller SET sell_grupo = 'NORTE' WHERE sell_pkey IN ('S1', 'S2');"
      "UPDATE Seller SET sell_restricao_fluxo_tsql = 'SP_FLUXO_SELLER_V01', sell_free_orc = 1,"
      " sell_free_pv = 0, sell_free_metas = 1 WHERE sell_pkey = 'S1';");
  Session().EmployeeKey = "S1";
  frmFluxoVendas_New& form = open();
  ASSERT_EQ(form.ped.cboVendedor.ListCount(), 3);
  EXPECT_EQ(form.orc.cboVendedor.List(0), "<TODOS> (COM RESTRIÇÃO)");
  EXPECT_EQ(form.orc.cboVendedor.ListIndex(), 0);
  EXPECT_TRUE(form.orc.cboVendedor.Enabled());
  EXPECT_EQ(form.ped.cboVendedor.ItemKey(form.ped.cboVendedor.ListIndex()), "S1");
  EXPECT_FALSE(form.ped.cboVendedor.Enabled());

  form.cmdRefreshGrid_Click(0);
  EXPECT_EQ(column(form.orc.rptSint, 4), std::vector<std::string>{"0000000011"});
  form.tabFluxo.SetTab(frmFluxoVendas_New::kTabPedido);
  form.cmdLimpar_Click(1);
  EXPECT_EQ(form.ped.cboVendedor.ItemKey(form.ped.cboVendedor.ListIndex()), "S1");
  form.cmdRefreshGrid_Click(1);
  EXPECT_EQ(column(form.ped.rptSint, 6), std::vector<std::string>{"0000000001"});
  // The goals keep the restricted entry: analyses other than the deliveries refuse it.
  host.answer(Voq_Proc::kTaskOk);
  form.cmdRefreshGrid_Meta_Click();
  EXPECT_EQ(host.dialogs().back().instruction, "Vendedor Inválido");
}

// The budget bar's commands run on the budget selected in the list: deleting it asks, removes
// the budget and lists the budgets again.
TEST_F(SalesFlowScreenTest, TheBudgetBarRunsTheBudgetCommandsOnTheSelectedBudget) {
  frmFluxoVendas_New& form = open();
  form.cmdRefreshGrid_Click(0);
  ui::ReportControl& grid = form.orc.rptSint;
  ASSERT_EQ(column(grid, 4).size(), 2U);
  for (int i = 0; i < grid.Rows().Count(); ++i)
    if (grid.Rows().Row(i).Record()->Item(4).Value().text_or_empty() == "0000000011")
      ASSERT_TRUE(grid.user_select(grid.Rows().Row(i)));
  host.answer("Confirma exclusão do Orçamento ?", ui::vbYes);
  form.orc.CommandBars.user_execute(30);
  EXPECT_EQ(conn()
                .open("SELECT count(*) FROM Sell_Order_Budget WHERE sebu_pkey = 'B1'")
                .Fields(0)
                .Value()
                .to_long(),
            0);
  EXPECT_EQ(column(grid, 4), std::vector<std::string>{"0000000012"});
}

// Amounts a member of the installation's restricted group may not see never arrive: no grid
// column offers them and the rows hold no value.
TEST_F(SalesFlowScreenTest, WithheldAmountsAreNotLoaded) {
  Session().Database = "quenda_cambui";
  conn().execute_script(
      "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('QUENDA-VALORES-RESTRITOS', 'R');"
      "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES"
      " ('QUENDA-VALORES-RESTRITOS', '0000000001');");
  frmFluxoVendas_New& form = open();
  form.tabFluxo.SetTab(frmFluxoVendas_New::kTabPedido);
  form.cmdRefreshGrid_Click(1);
  ASSERT_EQ(form.ped.rptSint.Records().Count(), 3);
  for (int item : {flow::kOrdTotalProdutos, flow::kOrdTotalPedido, flow::kOrdTotalDA}) {
    EXPECT_EQ(form.ped.rptSint.Columns().Find(item), nullptr) << item;
    EXPECT_TRUE(form.ped.rptSint.Records().Record(0).Item(item).Value().is_null()) << item;
  }
  form.ped.tabSub.SetTab(1);
  for (int item :
       {flow::kItemTotalPedido, flow::kItemSubtotal, flow::kItemPending, flow::kItemReleased}) {
    EXPECT_EQ(form.ped.rptAnal.Columns().Find(item), nullptr) << item;
    EXPECT_TRUE(form.ped.rptAnal.Records().Record(0).Item(item).Value().is_null()) << item;
  }
  // Anyone else in that installation sees them.
  conn().execute("DELETE FROM VOQ_Users_Groups");
  frmFluxoVendas_New& other = open();
  other.tabFluxo.SetTab(frmFluxoVendas_New::kTabPedido);
  other.cmdRefreshGrid_Click(1);
  ASSERT_NE(other.ped.rptSint.Columns().Find(flow::kOrdTotalPedido), nullptr);
}

// Shared budgets list one row per share, with its part of the value; the seller filter reads
// the share's seller.
TEST_F(SalesFlowScreenTest, SharedBudgetsListEveryShare) {
  conn().execute(
      "INSERT INTO QUENDA_Sell_Order_Budget_Seller (asobsl_sebu_fkey, asobsl_sell_fkey,"
      " asobsl_participacao_perc, asobsl_divisao_perc) VALUES ('B1', 'S1', 0.5, 50),"
      " ('B1', 'S2', 0.3, 30), ('B1', 'S3', 0.2, 20)");
  std::vector<std::string> shares;
  for (db::Recordset rs = flow::open(flow::budget_list({}, {}, true)); !rs.EOF_(); rs.MoveNext())
    shares.push_back(rs.Fields(flow::kBudTotal).Value().to_currency().to_string());
  EXPECT_EQ(shares, (std::vector<std::string>{"100", "60", "40"}));
  flow::BudgetPanel p;
  p.seller = {1, "S3"};
  db::Recordset rs = flow::open(flow::budget_list(p, {}, true));
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Fields(flow::kBudTotal).Value().to_currency().to_string(), "40");
  EXPECT_EQ(rs.RecordCount(), 1);
}

// The budget conditions that read the budget's history and state.
TEST_F(SalesFlowScreenTest, BudgetFiltersOnStateAndHistory) {
  conn().execute_script(
      "UPDATE Sell_Order_Budget SET sebu_aprovado = 1 WHERE sebu_pkey = 'B2';"
      "INSERT INTO Sell_Order_Budget_History (sbpo_pkey, sbpo_sebu_fkey, sbpo_regi_date,"
      " sbpo_data_proxima_acao) VALUES ('H1', 'B1', '2024-05-01', '2024-05-20'),"
      " ('H2', 'B1', '2024-05-02', '2024-06-20');");
  struct Case {
    const char* name;
    void (*set)(flow::BudgetPanel&);
    std::vector<std::string> expected;
  } cases[] = {
      {"approved", [](flow::BudgetPanel& p) { p.approval = 2; }, {"0000000012"}},
      {"waiting", [](flow::BudgetPanel& p) { p.approval = 1; }, {"0000000011"}},
      {"without position",
       [](flow::BudgetPanel& p) {
         p.position = {1, ""};
       },
       {"0000000011", "0000000012"}},
      {"latest next action in June",
       [](flow::BudgetPanel& p) {
         p.action_start = vb::DateTime::from_parts(2024, 6, 1);
         p.action_end = vb::DateTime::from_parts(2024, 6, 30);
       },
       {"0000000011"}},
      {"an earlier next action does not count",
       [](flow::BudgetPanel& p) {
         p.action_start = vb::DateTime::from_parts(2024, 5, 1);
         p.action_end = vb::DateTime::from_parts(2024, 5, 31);
       },
       {}},
      {"delivery date from the days",
       [](flow::BudgetPanel& p) {
         p.period = flow::PeriodOn::Delivery;
         p.start = vb::DateTime::from_parts(2024, 5, 12);
         p.end = vb::DateTime::from_parts(2024, 5, 31);
       },
       {"0000000011"}},
  };
  conn().execute(
      "UPDATE Sell_Order_Budget_Iten SET sebi_deli_days = 5 WHERE sebi_sebu_fkey = 'B1'");
  for (const Case& c : cases) {
    flow::BudgetPanel p;
    c.set(p);
    std::vector<std::string> got;
    for (db::Recordset rs = flow::open(flow::budget_list(p, {}, false)); !rs.EOF_(); rs.MoveNext())
      got.push_back(rs.Fields(4).Value().text_or_empty());
    EXPECT_EQ(got, c.expected) << c.name;
  }
  flow::BudgetPanel late;
  late.period = flow::PeriodOn::Delivery;
  late.start = vb::DateTime::from_parts(2024, 5, 15);
  late.end = vb::DateTime::from_parts(2024, 5, 15);
  EXPECT_EQ(flow::open(flow::budget_list(late, {}, false)).RecordCount(), 1);
}

// The analytic order grid names the standard price lists and, in the installations that ask
// for it, shows the service codes with no quantity on "&Mostrar Todos".
TEST_F(SalesFlowScreenTest, AnalyticOrderPresentation) {
  conn().execute_script(
      "UPDATE Sell_Order_Iten SET seli_pric_list = 3 WHERE seli_pkey = 'O1-1';"
      "UPDATE Sell_Order_Iten SET seli_pric_list = 12, seli_prod_bar__code = '000018' WHERE"
      " seli_pkey = 'O2-1';"
      "UPDATE VOQ_Setting SET sett_valu = 'Atacado' WHERE sett_pkey = 'PRICE_3_NAME';");
  Session().Database = "QUIRNA";
  frmFluxoVendas_New& form = open();
  form.tabFluxo.SetTab(frmFluxoVendas_New::kTabPedido);
  form.ped.tabSub.SetTab(1);
  EXPECT_EQ(column(form.ped.rptAnal, 72),
            (std::vector<std::string>{"3 - Atacado", "12 - !!ERRO!!", ""}));
  EXPECT_EQ(column(form.ped.rptAnal, flow::kItemQty), (std::vector<std::string>{"4", "0", "1"}));
  form.tabPosicaoPedidos.SetTab(1);
  form.cmdRefreshGrid_Click(1);
  EXPECT_EQ(column(form.ped.rptAnal, flow::kItemQty)[1], "1");
}

}  // namespace
}  // namespace sales::test
