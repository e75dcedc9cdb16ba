// One installation's technical scope of a budget: the questions' texts from the campaign
// tables, the budget's events and answers written the moment they are given, the option
// groups that keep one answer, the items' text answers under their own events, the copy of an
// item's answers to another, and the budget menu's "Requisitos API" opening it.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/form_instances.h"
#include "custom/screens/ruvo/frmPedvenda_RUVO_API.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/budgets/budget_scope_form.h"
#include "sales/tests/sell_order_fixture.h"

namespace custom {
namespace {

using F = frmPedvenda_RUVO_API;

class BudgetScopeTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    conn().execute_script(
        "INSERT INTO SAC_Campanha (saccp_id, saccp_nome) VALUES (2, 'ITENS'), (3, 'PROPOSTA');"
        "INSERT INTO SAC_Campanha_Pergunta (sccpq_id, sccpq_saccp_id, sccpq_numero, sccpq_nome)"
        " VALUES (7, 2, 1, '  Fluído  '), (13, 3, 1, 'Requisitos'), (14, 3, 2, 'Inspeção');"
        "INSERT INTO SAC_Campanha_Pergunta_Reposta (scprs_id, scprs_sccpq_id, scprs_nome,"
        " scprs_tipo_resposta) VALUES (22, 7, ' Qual fluído? ', 3), (28, 13, ' Material ', 2),"
        " (29, 13, 'LP', 2), (33, 14, 'Tipo A', 1), (36, 14, 'Não', 1), (23, 7, 'x', 9);"
        "INSERT INTO Sell_Order_Budget (sebu_pkey) VALUES ('B1');"
        "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_orde,"
        " sebi_prod_bar__code, sebi_prod_desc, sebi_prod_unit, sebi_qty) VALUES"
        " ('S1', 'B1', 1, ' V-1 ', 'Válvula', 'UN', 1234.5), ('S2', 'B1', 2, 'A-2', 'Atuador',"
        " 'PC', 2);");
    install_budget_scope_form();
  }
  void TearDown() override {
    Forms().unload<F>();
    SellOrderTest::TearDown();
  }
  F& open() {
    Forms().unload<F>();
    F& f = Forms().get<F>();
    f.Load();
    f.VoqLoad("B1");
    f.Show();
    return f;
  }
  // The answers of the event: id=bit/text, by id.
  std::string answers(const std::string& event) {
    return scalar(
        "SELECT string_agg(scers_scprs_id || '=' || scers_resposta_bit::int || '/' ||"
        " COALESCE(scers_resposta_varchar, ''), ',' ORDER BY scers_scprs_id) FROM"
        " SAC_Campanha_Evento_Resposta WHERE scers_sacce_id = $1",
        {db::Value(event)});
  }
  std::string event_of_budget() {
    return scalar("SELECT sebu_sacce_id FROM Sell_Order_Budget WHERE sebu_pkey = 'B1'");
  }
  std::string event_of_item(const char* item) {
    return scalar("SELECT sebi_sacce_id FROM Sell_Order_Budget_Iten WHERE sebi_pkey = $1",
                  {db::Value(item)});
  }
  static void select(F& f, int row) { f.rptItens.user_select(f.rptItens.Rows().Row(row)); }
  static void leave(F& f, int id, const std::string& text) {
    f.txtResposta.at(id)->SetText(text);
    f.txtResposta_Validate(id);
  }
};

TEST_F(BudgetScopeTest, TheBudgetsAnswersAreWrittenAsTheyAreGiven) {
  F& f = open();
  EXPECT_EQ(f.grpPergunta.at(7)->Caption(), "Fluído");
  EXPECT_EQ(f.lblResposta.at(22)->Caption(), "Qual fluído?");
  EXPECT_EQ(f.chkResposta.at(28)->Caption(), "Material");
  EXPECT_EQ(f.grpPergunta.at(16)->Caption(), "## Documentos exigidos com a proposta");
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(4).Caption(), "1.234,50");
  EXPECT_EQ(event_of_budget(), "<null>");

  f.chkResposta.at(28)->SetValue(1);
  const std::string event = event_of_budget();
  ASSERT_NE(event, "<null>");
  EXPECT_EQ(scalar("SELECT sacce_saccp_id || ' ' || sacce_url FROM SAC_Campanha_Evento WHERE"
                   " sacce_id = $1",
                   {db::Value(event)}),
            "3 sebu_pkey:B1");
  f.optResposta.at(36)->SetValue(true);
  f.optResposta.at(33)->SetValue(true);  // "Tipo A" after "Não": one answer for the question
  f.chkResposta.at(28)->SetValue(0);     // a cleared box keeps its row
  EXPECT_EQ(answers(event), "28=0/,33=1/");

  // Opened again, the answers show; nothing is written by showing them.
  Forms().unload<F>();
  F& again = open();
  EXPECT_EQ(again.optResposta.at(33)->Value(), true);
  EXPECT_EQ(again.chkResposta.at(28)->Value(), 0);
  EXPECT_EQ(answers(event), "28=0/,33=1/");
  EXPECT_EQ(scalar("SELECT count(*) FROM SAC_Campanha_Evento"), "1");
}

// Text answers belong to the selected item's own event; without one they are emptied.
TEST_F(BudgetScopeTest, ItemAnswersGoToTheItemsEventAndCanBeCopied) {
  F& f = open();
  f.tabDados.SetTab(1);
  leave(f, 22, "ÁGUA");
  EXPECT_EQ(f.txtResposta.at(22)->Text(), "");
  EXPECT_EQ(scalar("SELECT count(*) FROM SAC_Campanha_Evento_Resposta"), "0");

  select(f, 0);
  const std::string first = event_of_item("S1");
  ASSERT_NE(first, "<null>");  // selecting an item makes its event
  EXPECT_EQ(scalar("SELECT sacce_saccp_id || ' ' || sacce_url FROM SAC_Campanha_Evento WHERE"
                   " sacce_id = $1",
                   {db::Value(first)}),
            "2 sebi_pkey:S1");
  leave(f, 22, "  ÓLEO ");
  leave(f, 23, "");
  EXPECT_EQ(answers(first), "22=0/ÓLEO,23=0/");

  // The first item's answers pasted on the second.
  f.cmdCopiar_Click();
  EXPECT_EQ(f.cmdColar.Caption(), "Colar do Item: 1");
  EXPECT_TRUE(f.cmdColar.Enabled());
  select(f, 1);
  EXPECT_EQ(f.txtResposta.at(22)->Text(), "");
  f.cmdColar_Click();
  EXPECT_EQ(answers(event_of_item("S2")), "22=0/ÓLEO,23=0/,24=0/,25=0/,26=0/,27=0/");
  select(f, 0);
  EXPECT_EQ(f.txtResposta.at(22)->Text(), "ÓLEO");
}

// Two workstations answering a budget with no event yet share one event.
TEST_F(BudgetScopeTest, TwoWorkstationsAnsweringAtOnceShareOneEvent) {
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const std::function<void()>& together) {
        become_workstation();
        ui_test::TestHost& station = *new ui_test::TestHost;
        (void)station;
        F& f = open();
        together();
        f.chkResposta.at(i == 0 ? 28 : 29)->SetValue(1);
        return 0;
      });
  EXPECT_EQ(outcomes, std::vector<int>(2, 0));
  EXPECT_EQ(scalar("SELECT count(*) FROM SAC_Campanha_Evento"), "1");
  EXPECT_EQ(answers(event_of_budget()), "28=1/,29=1/");
}

// The budget menu's entry opens the form through the start's hook, modally.
TEST_F(BudgetScopeTest, TheBudgetMenuOpensItModally) {
  ASSERT_TRUE(sales::budget_scope_form());
  bool shown = false;
  host.on_modal<F>([&shown](F& f) {
    shown = f.rptItens.Records().Count() == 2;
    f.cmdFechar_Click();
  });
  sales::budget_scope_form()("B1");
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace custom
