// The criticality of replenishment: pending production and purchase orders against the
// reservations of their products, the dates and lead times of what waits, the stock line, the
// raw and intermediate pairs, the ranking, runs of two workstations kept apart, and the
// screen from its menu with its grid texts, colours and filters.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/replenishment/criticality_processing.h"
#include "purchasing/replenishment/tests/replenishment_fixture.h"
#include "purchasing/screens/replenishment/frmCriticidade_Reposicao.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace purchasing::replenishment {
namespace {

constexpr const char* kConfirm =
    "Confirma processamento que apura a necessidade de reposição?\n\nATENÇÃO: Aguarde, essa "
    "operação pode levar vários minutos...";

// The tests compare a run's lines as one string, picked out by the tag that process returns.
class CriticalityTest : public testing::ReplenishmentTest {
 protected:
  // Runs after every test, also those that do not open the form, and unloads it before the base
  // fixture is torn down.
  void TearDown() override {
    Forms().unload<frmCriticidade_Reposicao>();
    ReplenishmentTest::TearDown();
  }

  // "quantity delivery lead limit deadline" per line of the run, by limit and quantity.
  std::string lines(const std::string& tag) {
    // Sorted by the real date, though the year is not printed: 20/12 of 2099 comes before 01/01 of
    // 2100.
    return text(
        "SELECT string_agg(rcrr_qtde_critica::float8 || ' ' || to_char(rcrr_data_entrega,"
        " 'DD/MM/YYYY') || ' ' || rcrr_lead_time || ' ' || to_char(rcrr_data_limite, 'DD/MM')"
        " || ' ' || rcrr_deadline, '; ' ORDER BY rcrr_data_limite, rcrr_qtde_critica) FROM"
        " Report_Criticidade_Reposicao WHERE rcrr_tag_cliente = '" +
        tag + "'");
  }
  criticality::RunOptions options(int admin = 5) {
    criticality::RunOptions o;
    o.admin_lead_time = admin;
    return o;
  }
  ui_test::TestHost host;
};

TEST_F(CriticalityTest, AnOrderMeetsEveryReservationAndTheRestGoesToStock) {
  // The order of 10 covers 3 and 4, and the remaining 3 become a stock line with the fixed date
  // 01/01/2100, lead time 0 and deadline 999999. Limits are the delivery less 5 days: 20/03 gives
  // 15/03, which is 15 days after 28/02.
  product({.key = "A"});
  stock("A", 20);
  in_production("A", 10);
  sale("I1", "2026-03-20");
  sale("I2", "2026-04-01");
  reserve("A", 3, "I1");
  reserve("A", 4, "I2");
  const std::string tag = criticality::process(options());
  EXPECT_EQ(lines(tag),
            "3 20/03/2026 5 15/03 15; 4 01/04/2026 5 27/03 27; 3 01/01/2100 0 01/01 999999");
  // Reservations now total 7 + 8 = 15 against an order of 10: both lines keep their full quantity
  // and no stock line is left.
  conn().execute("UPDATE Stock_Lock SET stol_qty = stol_qty + 4");
  EXPECT_EQ(lines(criticality::process(options())),
            "7 20/03/2026 5 15/03 15; 8 01/04/2026 5 27/03 27");
}

TEST_F(CriticalityTest, PendingQuantitiesOfProductionAndPurchaseOrders) {
  product({.key = "A"});
  stock("A", 0);
  in_production("A", 100);
  // The movements add up to the ordered 100, yet 40 stays pending: M2, with nothing produced, does
  // not close the order.
  conn().execute(
      "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty,"
      " prom_qty_produzido) SELECT 'M1', pror_pkey, 60, 10 FROM Production_Order UNION ALL"
      " SELECT 'M2', pror_pkey, 40, 0 FROM Production_Order");
  EXPECT_EQ(text("SELECT string_agg(rcrr_qtde_total::float8::text, ',') FROM"
                 " Report_Criticidade_Reposicao WHERE rcrr_tag_cliente = '" +
                 criticality::process(options()) + "'"),
            "40");
  // The first purchase has nothing left (10 - 4 - 6) and gives no line, the second leaves 6. The
  // 40 in production is absent, so the purchases option replaces production orders instead of
  // adding to them.
  on_order("A", 10, 4, 6);
  on_order("A", 10, 4, 0);
  criticality::RunOptions o = options();
  o.purchases = true;
  EXPECT_EQ(text("SELECT string_agg(rcrr_qtde_total::float8::text, ',') FROM"
                 " Report_Criticidade_Reposicao WHERE rcrr_tag_cliente = '" +
                 criticality::process(o) + "'"),
            "6");
}

TEST_F(CriticalityTest, ComponentLinesServeWhatTheirOrderServesAndCyclesEnd) {
  product({.key = "K", .code = "ABC"});
  stock("K", 0);
  in_production("K", 10);
  product({.key = "KI", .code = "*ABC"});
  stock("KI", 0);
  product({.key = "P", .min = 0});
  conn().execute("UPDATE Product SET prod_lead_time = 7 WHERE prod_pkey = 'P'");
  sale("I1", "2026-05-10");
  sale("I2", "2026-05-02");
  // C1 serves C2, which serves both sales items, so a reservation for C1 takes the earlier
  // delivery, 02/05. L1 and L2 point at each other, which would not end without a stop for cycles.
  conn().execute(
      "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey) VALUES"
      " ('C1', 'C1', 'P'), ('C2', 'C2', 'P'), ('L1', 'L1', 'P'), ('L2', 'L2', 'P')");
  conn().execute(
      "INSERT INTO Production_Order_Dependency (podp_pkey, podp_pror_fkey, podp_dep_pror_fkey,"
      " podp_seli_fkey) VALUES ('D1', 'C1', 'C2', NULL), ('D2', 'C2', NULL, 'I1'), ('D3', 'C2',"
      " NULL, 'I2'), ('D4', 'L1', 'L2', NULL), ('D5', 'L2', 'L1', NULL)");
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey) VALUES ('T1',"
      " 'C1'), ('T2', 'L1')");
  reserve("K", 2, nullptr, "T1");
  reserve("KI", 1, nullptr, "T2");
  criticality::RunOptions o = options();
  // Lead time 12 is the administrative 5 plus the 7 of product P, and 02/05 less 12 days is 20/04.
  // The 58 days run from 28/02 to 27/04, the delivery less the administrative 5 alone.
  EXPECT_EQ(lines(criticality::process(o)),
            "2 02/05/2026 12 20/04 58; 8 01/01/2100 0 01/01 999999");
  // Consolidated, the order of ABC also meets the reservation of *ABC, whose looped chain
  // serves nothing.
  o.consolidate = true;
  // The 10 now splits into 2, 1 and 7. The looped reservation gets the 2100 date but keeps its
  // lead time of 12, unlike the stock line.
  const std::string tag = criticality::process(o);
  EXPECT_EQ(lines(tag),
            "2 02/05/2026 12 20/04 58; 1 01/01/2100 12 20/12 26965; 7 01/01/2100 0 01/01 999999");
  EXPECT_EQ(text("SELECT string_agg(DISTINCT rcrr_bruto_interm_prod_fkey, ',') FROM"
                 " Report_Criticidade_Reposicao WHERE rcrr_tag_cliente = '" +
                 tag + "'"),
            "KI");
}

TEST_F(CriticalityTest, ProductsAreRankedByTheirMostUrgentLine) {
  // B is due first, then A; C has no reservation, so its stock line ranks last. A and B have stock
  // lines too, and DISTINCT yields one entry per product only if all its lines share the rank.
  for (const char* key : {"A", "B", "C"}) {
    product({.key = key});
    stock(key, 0);
    in_production(key, 5);
  }
  sale("I1", "2026-03-30");
  sale("I2", "2026-03-10");
  reserve("A", 1, "I1");
  reserve("B", 1, "I2");
  const std::string tag = criticality::process(options());
  EXPECT_EQ(text("SELECT string_agg(DISTINCT rcrr_prod_fkey || rcrr_grupo_produto_ordem, ' ')"
                 " FROM Report_Criticidade_Reposicao WHERE rcrr_tag_cliente = '" +
                 tag + "'"),
            "A2 B1 C3");
}

TEST_F(CriticalityTest, TwoWorkstationsRunningAtOnceKeepTheirOwnLines) {
  product({.key = "A"});
  stock("A", 0);
  in_production("A", 5);
  // An order of 5 without reservations gives one stock line, so each process expects a count of 1
  // under its own tag. The 2 distinct tags afterwards show that neither run removed the other's
  // line.
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    together();
    const std::string tag = criticality::process(options());
    db::Recordset rs = Session().Connection().open(
        "SELECT count(*) FROM Report_Criticidade_Reposicao WHERE rcrr_tag_cliente = $1",
        {db::Value(tag)});
    return rs.Fields(0).Value().to_long() == 1 ? 0 : 1;
  });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  EXPECT_EQ(text("SELECT count(DISTINCT rcrr_tag_cliente) FROM Report_Criticidade_Reposicao"), "2");
}

TEST_F(CriticalityTest, TheScreenFromItsMenuShowsTheLinesOfItsRun) {
  // The setting has a fraction, and the caption expects 5: it is cut, not rounded to 6.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = '5,9' WHERE sett_pkey = 'MRP_LEAD_TIME_ADM'");
  app::install_program_services();
  product({.key = "A"});
  stock("A", 2);
  in_production("A", 10);
  sale("I1", "2026-03-05");
  reserve("A", 3, "I1");
  product({.key = "B"});
  stock("B", 0);
  in_production("B", 1);
  shell::CommandRegistry registry;
  shell::run_command_providers(registry);
  (*registry.find("CALL_Estoque_Criticidade"))();
  frmCriticidade_Reposicao& f = *Forms().find<frmCriticidade_Reposicao>();
  EXPECT_EQ(f.lblLeadTime.Caption(), "Lead-Time Administrativo Atual: 5 Dias.");
  EXPECT_FALSE(f.tabNecessidade.TabVisible(1));
  EXPECT_FALSE(f.chkSaldoDisponivelProducao.Visible());
  ASSERT_GE(f.cboTipoOP.ListCount(), 2);
  EXPECT_EQ(f.cboTipoOP.List(1), "<NÃO CLASSIFICADO>");
  // The answer is set before the click, because the question comes up while the click is being
  // handled.
  host.answer(kConfirm, ui::vbYes);
  f.cmdProcessar.user_click();
  EXPECT_TRUE(f.tabNecessidade.TabVisible(1));
  // A gives its reservation of 3 and a stock line of 7, B a stock line of 1.
  ASSERT_EQ(f.rptCriticidade.Records().Count(), 3);
  // Due today: red; the stock lines are not, and show "N/A".
  const ui::ReportRecord& urgent = f.rptCriticidade.Records().Record(0);
  EXPECT_EQ(urgent.Item(5).Value().text_or_empty(), "[PV] VI1");
  EXPECT_EQ(urgent.Item(frmCriticidade_Reposicao::kDeadline).Caption(), "0 Dias");
  EXPECT_EQ(urgent.Item(0).ForeColor(), ui::RGB(255, 0, 0));
  const ui::ReportRecord& stock_line = f.rptCriticidade.Records().Record(2);
  EXPECT_EQ(stock_line.Item(5).Value().text_or_empty(), "ESTOQUE");
  EXPECT_EQ(stock_line.Item(frmCriticidade_Reposicao::kLimit).Caption(), "N/A");
  EXPECT_EQ(stock_line.Item(frmCriticidade_Reposicao::kLead).Caption(), "0 Dias");
  EXPECT_NE(stock_line.Item(0).ForeColor(), ui::RGB(255, 0, 0));
  // Only products without available balance: B (0) stays, A (2 - 3 reserved = -1) stays too.
  f.chkSaldoDisponivel.SetValue(ui::vbChecked);
  // A now has 4 - 3 = 1 available, so both its lines leave the grid and B's single line remains.
  conn().execute("UPDATE Stock SET stoc_actu_qty = 4 WHERE stoc_prod_fkey = 'A'");
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(f.rptCriticidade.Records().Count(), 1);
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "1 registros...");
  // Going back to the first tab hides the result tab again.
  f.tabNecessidade.user_select_tab(0);
  EXPECT_FALSE(f.tabNecessidade.TabVisible(1));
}

}  // namespace
}  // namespace purchasing::replenishment
