// The budget bar's commands: the refusals of superseded and unapproved budgets, an empty
// selection, deletion with its release, the request date, the installations' checks of order
// generation, and the budget print's template and interception.
#include <gtest/gtest.h>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "platform/reports/page.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/vb/format.h"
#include "sales/budgets/budget_print.h"
#include "sales/screens/budgets/budget_flow.h"
#include "sales/tests/budget_fixture.h"

namespace sales::test {
namespace {

class BudgetCommandsTest : public BudgetTest {
 protected:
  void SetUp() override {
    BudgetTest::SetUp();
    product("P1", "100");
    flow.Aplicar_Permissoes = [this] { ++permissions; };
    flow.RemoveSelectedBudget = [this] { removed = true; };
  }
  BudgetSelection selection(const std::string& key) {
    return {key,
            scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                   {db::Value(key)}),
            "UM", "R$ 50,00"};
  }
  BudgetFlow flow;
  int permissions = 0;
  bool removed = false;
};

struct CommandRefusal {
  const char* name;
  const char* change;  // SQL run on the saved budget
  const char* command;
  const char* message;
};

class BudgetCommandRefusalsTest : public BudgetCommandsTest,
                                  public ::testing::WithParamInterface<CommandRefusal> {};

TEST_P(BudgetCommandRefusalsTest, RefusesWithItsWordingAndChangesNothing) {
  const std::string key = saved({{"P1", 5}});
  conn().execute(GetParam().change);
  host.answer(GetParam().message, ui::vbOK);
  flow.CommandBars_Orc_Execute(GetParam().command, selection(key));
  EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{GetParam().message});
  EXPECT_EQ(permissions, 0);
  EXPECT_EQ(count("Sell_Order_Budget"), 1);
  EXPECT_EQ(scalar("SELECT sebu_cust_fkey || sebu_site || sebu_impresso FROM Sell_Order_Budget"),
            "C10010");
  EXPECT_EQ(count("Sell_Order_Budget_History"), 1);
}

constexpr const char* kSuperseded = "UPDATE Sell_Order_Budget SET sebu_revisao_proxima = 'X'";
constexpr const char* kUnapproved = "UPDATE Sell_Order_Budget SET sebu_aprovado = 0";

INSTANTIATE_TEST_SUITE_P(
    Commands, BudgetCommandRefusalsTest,
    ::testing::Values(
        CommandRefusal{"Delete", kSuperseded, "Excluir",
                       "Este orçamento foi revisionado e uma versão superior foi gerada, "
                       "portanto não pode mais sofrer alterações ou ser excluído."},
        CommandRefusal{"Position", kSuperseded, "Posicao",
                       "Este orçamento foi revisado e uma versão superior foi gerada, portanto "
                       "não pode mais sofrer alterações ou ser excluído."},
        CommandRefusal{"ClosedPosition", "UPDATE Sell_Order_Budget SET sebu_bupo_fkey = '01002'",
                       "Posicao",
                       "Este orçamento encontra-se em uma posição que indica que está Fechado ou "
                       "Encerrado, impedindo novas modificações de posição."},
        CommandRefusal{"Customer", kSuperseded, "Alterar_Cliente",
                       "Este orçamento foi revisionado e uma versão superior foi gerada, "
                       "impedindo alterações."},
        CommandRefusal{"Branch", kSuperseded, "Alterar_Filial",
                       "Este orçamento foi revisionado e uma versão superior foi gerada, "
                       "impedindo alterações."},
        CommandRefusal{"Print", kUnapproved, "Imprimir",
                       "Não é possível imprimir um orçamento não aprovado."},
        CommandRefusal{"Acceptance", kUnapproved, "Confirmar_Envio",
                       "Não é possível confirmar um orçamento que não foi aprovado."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetCommandsTest, WithoutASelectionOnlyTheFreeCommandsDoAnything) {
  saved({{"P1", 5}});
  for (const char* command :
       {"Detalhes", "Excluir", "Imprimir", "Modelo_1", "Modelo_2", "Posicao", "Empenho", "CRM",
        "Ambientes", "Alterar_Cliente", "Alterar_Filial", "Alterar_Data_Solicitacao", "RUVO_API"})
    flow.CommandBars_Orc_Execute(command, BudgetSelection{});
  EXPECT_TRUE(host.dialog_texts().empty());
  EXPECT_EQ(permissions, 0);
  // Acceptance with nothing selected only applies the permissions again; a free CRM event and
  // leaving the screen need no budget.
  int free_events = 0;
  bool closed = false;
  flow.Novo_Evento_CRM_Livre = [&](int mode) { free_events += mode; };
  flow.Close = [&] { closed = true; };
  for (const char* command : {"Confirmar_Envio", "CRM_LIVRE", "Sair"})
    flow.CommandBars_Orc_Execute(command, BudgetSelection{});
  EXPECT_EQ(permissions, 2);
  EXPECT_EQ(free_events, 1);
  EXPECT_TRUE(closed);
}

TEST_F(BudgetCommandsTest, DeletingAsksTheConfirmationAndTheReleaseTheCompanyWants) {
  const std::string key = saved({{"P1", 5}});
  host.answer("Confirma exclusão do Orçamento ?", ui::vbNo);
  flow.CommandBars_Orc_Execute("Excluir", selection(key));
  EXPECT_EQ(count("Sell_Order_Budget"), 1);

  setting("DELETE_SEBU_VALIDATE", "1");
  pending.authorise = false;
  host.answer("Confirma exclusão do Orçamento ?", ui::vbYes);
  host.answer(ui::vbOK);  // the refused release
  flow.CommandBars_Orc_Execute("Excluir", selection(key));
  EXPECT_EQ(pending.texts, std::vector<std::string>{"Exclusão de Orçamento não autorizada!"});
  EXPECT_EQ(count("Sell_Order_Budget"), 1);
  EXPECT_FALSE(removed);

  pending.authorise = true;
  host.answer("Confirma exclusão do Orçamento ?", ui::vbYes);
  flow.CommandBars_Orc_Execute("Excluir", selection(key));
  EXPECT_EQ(count("Sell_Order_Budget") + count("Sell_Order_Budget_Iten") +
                count("Sell_Order_Budget_History"),
            0);
  EXPECT_TRUE(removed);
  EXPECT_EQ(permissions, 1);
}

TEST_F(BudgetCommandsTest, TheRequestDateIsTodayWhenMissingAndStoredAtMidnight) {
  voq::test::ClockPin pin(vb::DateTime::from_parts(2024, 6, 3, 15, 30, 0),
                          {&Session().Connection()});
  const std::string key = saved({{"P1", 5}});
  std::string proposed;
  host.on_modal<frmGeneric_DateTime>([&](frmGeneric_DateTime& d) {
    proposed = vb::Format(*d.dtpData.Value(), "yyyy-mm-dd");
    d.dtpData.SetValue(vb::DateTime::from_parts(2024, 7, 1, 18, 45, 0));
    d.cmdOk_Click();
  });
  host.answer("Confirma alteração?", ui::vbYes);
  host.answer("Data alterada com sucesso.", ui::vbOK);
  flow.CommandBars_Orc_Execute("Alterar_Data_Solicitacao", selection(key));
  EXPECT_EQ(proposed, "2024-06-03");
  EXPECT_EQ(scalar("SELECT to_char(sebu_data_solicitacao, 'YYYY-MM-DD HH24:MI:SS') FROM"
                   " Sell_Order_Budget"),
            "2024-07-01 00:00:00");
}

TEST_F(BudgetCommandsTest, InstallationChecksAddBlockingPendencies) {
  conn().execute_script(
      "UPDATE Customer SET cust_status = '2', cust_stat = 'RJ' WHERE cust_pkey = 'C1';"
      "INSERT INTO Linha_Produto_Filial (lnprf_lnprd_id, lnprf_site) VALUES (4, '002');"
      "UPDATE Product SET prod_lnprd_id = 4 WHERE prod_pkey = 'P1';");
  const std::string key = saved({{"P1", 5}, {"P1", 1}});
  conn().execute(
      "INSERT INTO Sell_Order_Budget_ToReceive (setb_sebu_fkey, setb_sequ, setb_perc, setb_days)"
      " VALUES ($1, 1, 100, 30)",
      {db::Value(key)});
  // Items entered while the customer was in SP.
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_cust_stat = 'SP' WHERE sebi_orde = 1");
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_cust_stat = 'RJ' WHERE sebi_orde = 2");
  conn().execute(
      "UPDATE Sell_Order_Budget_Iten SET sebi_cust_nao_contribuinte ="
      " (SELECT cust_consumidor_final FROM Customer WHERE cust_pkey = 'C1')");
  struct Case {
    const char* database;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"HALDOR_SUPR",
       {"Situação de Contribuinte e/ou UF do cliente diverge entre o existente no lançamento do "
        "item e o atual. ITEM 1 | [P1]-[Produto P1] | Lista 0"}},
      {"QUENDA_CAMBUI", {"A linha de um ou mais itens exige participação de um Vendedor 2."}},
  };
  for (const Case& c : cases) {
    Session().Database = c.database;
    pending = PendingLog{};
    EXPECT_FALSE(flow.Empenho_Command(selection(key))) << c.database;
    EXPECT_EQ(pending.texts, c.texts) << c.database;
    EXPECT_EQ(pending.kinds, std::vector<int>(c.texts.size(), 2)) << c.database;
  }
  EXPECT_EQ(count("Sell_Order"), 0);
}

TEST_F(BudgetCommandsTest, TheBudgetReportShowsTheBudgetAndItsLines) {
  Cls_Sell_Order_Budget b = budget({{"P1", 5}});
  b.Carr_Valo = 7;
  ASSERT_TRUE(b.Save());
  Cls_Crystal r;
  r.Report_Directory(voq::test::source_path("sales/reports"));
  r.Report_Filename(VoqMarn_Specific::kBudgetReport);
  r.SelectionFormula(VoqMarn_Specific::budget_selection("{" + b.Pkey + "}"));
  auto report = r.ShowReport(false, true, false);
  ASSERT_NE(report, nullptr);
  std::string text;
  for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
  EXPECT_NE(text.find("ORÇAMENTO Nº 0000000001"), std::string::npos) << text;
  EXPECT_NE(text.find("Produto P1"), std::string::npos) << text;
  EXPECT_NE(text.find("50,00"), std::string::npos) << text;
  EXPECT_NE(text.find("7,00"), std::string::npos) << text;
}

TEST_F(BudgetCommandsTest, ThePrintInterceptionMayReplaceTheReportOrRefuse) {
  const std::string key = saved({{"P1", 5}});
  conn().execute(
      "CREATE FUNCTION regra_impressao(integer, text, uuid, varchar, text) RETURNS TABLE (rpt text,"
      " selection_formula text) LANGUAGE sql AS $$ SELECT ' Outro.rpt '::text, $5 || ' AND 1 = 1'"
      " $$");
  setting("ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_BUDGET_PRINT", "regra_impressao");
  std::string report = "Seller_Sell_Order_Budget.rpt", formula = "F";
  EXPECT_TRUE(VoqMarn_Specific::InterceptBudgetPrint(key, report, formula));
  EXPECT_EQ(report + "|" + formula, "Outro.rpt|F AND 1 = 1");

  conn().execute(
      "CREATE FUNCTION recusa_impressao(integer, text, uuid, varchar, text) RETURNS void"
      " LANGUAGE sql AS $$ INSERT INTO Interceptacao_Fluxo_Eventos (ifevt_tag, ifevt_tipo,"
      " ifevt_descricao) VALUES ($3::text, '0', 'Impressão bloqueada') $$");
  setting("ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_BUDGET_PRINT", "recusa_impressao");
  host.answer("Impressão bloqueada", ui::vbOK);
  EXPECT_FALSE(VoqMarn_Specific::InterceptBudgetPrint(key, report, formula));
  // A refused print is not marked printed.
  host.answer("Impressão bloqueada", ui::vbOK);
  flow.CommandBars_Orc_Execute("Imprimir", selection(key));
  EXPECT_EQ(scalar("SELECT sebu_impresso FROM Sell_Order_Budget"), "0");
  EXPECT_EQ(permissions, 0);
}

}  // namespace
}  // namespace sales::test
