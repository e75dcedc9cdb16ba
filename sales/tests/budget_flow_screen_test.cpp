// The sales flow screen's handlers BudgetFlow holds: the list tabs, the order-position tab, the
// goals search, and the colour legend of budget and order positions.
#include <gtest/gtest.h>

#include "platform/ui/report_control.h"
#include "sales/screens/budgets/budget_flow.h"
#include "sales/screens/budgets/frmBudget_Maintenance_Legend.h"
#include "sales/tests/budget_fixture.h"

namespace sales::test {
namespace {

class BudgetFlowScreenTest : public BudgetTest {
 protected:
  void SetUp() override {
    BudgetTest::SetUp();
    flow.CloseFieldChooser = [this] { calls.push_back("chooser"); };
    flow.Carregar_Orcamentos = [this](const std::string& k) { calls.push_back("orc[" + k + "]"); };
    flow.Carregar_Itens_Orcamentos = [this] { calls.push_back("orc itens"); };
    flow.Carregar_Pedidos = [this](const std::string& k) { calls.push_back("ped[" + k + "]"); };
    flow.Carregar_Itens_Pedidos = [this] { calls.push_back("ped itens"); };
    flow.Aplicar_Permissoes = [this] { calls.push_back("perm"); };
    flow.Form_Resize = [this] { calls.push_back("resize"); };
    flow.Limpar_Pedidos = [this] { calls.push_back("limpar"); };
  }
  BudgetFlow flow;
  std::vector<std::string> calls;
};

TEST_F(BudgetFlowScreenTest, ListTabsLoadTheirPageUnlessALoaderIsSelectingIt) {
  flow.tabOrcamento_Click(1);
  flow.tabPedido_Click(0);
  flow.bCarregando = true;
  flow.tabOrcamento_Click(0);
  flow.bCarregando = false;
  flow.tabPedido_Click(2);
  flow.tabPosicaoPedidos_Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"chooser", "orc itens", "perm", "resize",  //
                                             "chooser", "ped[]", "perm", "resize",      //
                                             "chooser", "perm", "resize",               //
                                             "chooser", "perm", "resize",               //
                                             "limpar"}));
}

TEST_F(BudgetFlowScreenTest, TheSearchFocusesTheFirstRowHoldingTheText) {
  ui::Form form("frmFluxoVendas_New");
  ui::ReportControl goals(&form, "rptMeta");
  goals.Columns().Add(0, "Vendedor", 100);
  goals.Columns().Add(1, "Meta", 60);
  for (const auto& [seller, goal] :
       {std::pair{"ANA", "1000"}, std::pair{"Bruno Lima", "2000"}, std::pair{"BRUNA", "3000"}}) {
    ui::ReportRecord& r = goals.Records().Add();
    r.AddItem(vb::Variant(std::string(seller)));
    r.AddItem(vb::Variant(std::string(goal)));
  }
  goals.Populate();
  const auto focused = [&] {
    return goals.FocusedRow() ? goals.FocusedRow()->Record()->Item(0).Value().text_or_empty()
                              : std::string("-");
  };
  flow.txtLocalizar_Change(goals, "brun");
  EXPECT_EQ(focused(), "Bruno Lima");
  flow.txtLocalizar_Change(goals, "3000");
  EXPECT_EQ(focused(), "BRUNA");
  flow.txtLocalizar_Change(goals, "CARLA");  // found nowhere: the focus stays
  EXPECT_EQ(focused(), "BRUNA");
}

TEST_F(BudgetFlowScreenTest, TheLegendListsTheActiveBudgetPositionsOrTheOrderPositions) {
  conn().execute_script(
      "UPDATE Budget_Position SET bupo_inativo = 1 WHERE bupo_pkey <> '01001';"
      "UPDATE Budget_Position SET bupo_desc = '  ABERTO  ', bupo_color = 255;"
      "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_desc, sopo_color) VALUES"
      " ('1', 'EM ABERTO', 65280), ('2', 'ANTIGA', 16711680);");
  int shown = 0;
  std::vector<std::string> lines;
  const auto read = [&](frmBudget_Maintenance_Legend& d) {
    ++shown;
    const ui::FlexGrid& g = d.flgLegend;
    for (int r = 0; r < g.Rows(); ++r) {
      lines.push_back(g.cell(r, 0).text + "|" + g.cell(r, 2).text + "|" +
                      (r > 0 ? std::to_string(g.cell(r, 1).back_color) : "") +
                      (g.cell(r, 0).bold ? "|bold" : ""));
    }
    d.cmdFechar_Click();
  };
  host.on_modal<frmBudget_Maintenance_Legend>(read);
  flow.cmdLegend_Click(0);
  host.on_modal<frmBudget_Maintenance_Legend>(read);
  flow.cmdLegend_Click(1);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Local|Descrição||bold", "Cor de Fundo|ABERTO|255|bold",
                                      "Local|Descrição||bold", "Cor de Fundo|EM ABERTO|65280|bold",
                                      "Cor de Fundo|ANTIGA|16711680|bold"}));
}

}  // namespace
}  // namespace sales::test
