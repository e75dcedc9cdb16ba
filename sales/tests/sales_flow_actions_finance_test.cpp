// The titles made from an order on the screen (receivables of its plan, the tax provision),
// each written once, and the check of overdue budget follow-ups.
#include <gtest/gtest.h>

#include "core/screens/reports/frmGeneric_Report.h"
#include "finance/receivables/sell_order_finance.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/tests/sales_flow_actions_fixture.h"

namespace sales::test {
namespace {

class SalesFlowTitlesTest : public SalesFlowActionsTest {
 protected:
  void SetUp() override {
    SalesFlowActionsTest::SetUp();
    conn().execute_script(
        "UPDATE Sell_Order SET vivi_docu_numb = '123', vivi_valu = 100.009 WHERE vivi_pkey ="
        " 'O1';"
        "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_days, seto_perc,"
        " seto_acpa_fkey, seto_cust_fkey) VALUES ('I2', 'O1', 60, 70, '001', '  '), ('I1', 'O1',"
        " 30, 30, '001', 'C2');");
    // A builder that writes the title as given; `fail_at` refuses that title.
    flow::order_action_services().add_receivable = [this](const flow::OrderReceivable& r,
                                                          std::string& key) {
      if (++written == fail_at) return false;
      key = "T" + std::to_string(written);
      Session().Connection().execute(
          "INSERT INTO Account_ToReceive (tore_pkey, tore_docu_numb, tore_sequ, tore_cust_fkey,"
          " tore_vivi_fkey, tore_valu, tore_due__date) VALUES ($1, $2, $3, $4, $5, $6::numeric,"
          " $7)",
          {db::Value(key), db::Value(r.documento), db::Value(r.numero_parcela),
           db::Value(r.cust_fkey), db::Value(r.vivi_fkey), db::Value(r.valor.to_string()),
           db::Value(r.vencimento)});
      return true;
    };
  }
  int written = 0, fail_at = 0;
};

TEST_F(SalesFlowTitlesTest, TheOrdersPlanBecomesItsReceivablesOnce) {
  frmFluxoVendas_New& form = open_orders();
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.answer("Títulos gerados com sucesso!", ui::vbOK);
  form.Gerar_Financeiro_Padrao("O1");
  EXPECT_EQ(text("SELECT string_agg(tore_docu_numb || ' ' || tore_sequ || ' ' || tore_cust_fkey"
                 " || ' ' || tore_valu::numeric(19,2), ', ' ORDER BY tore_sequ) FROM"
                 " Account_ToReceive"),
            "123/1 0001 C2 30.00, 123/2 0002 C1 70.00");
  // A second run is refused before anything is asked.
  host.answer(
      "Já existem títulos a receber gerados a partir deste Pedido de Venda, não sendo possível "
      "nova geração. Caso haja algum adendo financeiro a ser feito, realize diretamente pelo "
      "módulo financeiro.",
      ui::vbOK);
  form.Gerar_Financeiro_Padrao("O1");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 2);
}

// Halves of 100.01 round to 50.01 each: the last title takes what the first leaves.
TEST_F(SalesFlowTitlesTest, TheTitlesAddUpToTheOrdersValueToTheCent) {
  conn().execute_script(
      "UPDATE Sell_Order SET vivi_valu = 100.01 WHERE vivi_pkey = 'O1';"
      "UPDATE Sell_Order_ToReceive SET seto_perc = 50");
  frmFluxoVendas_New& form = open_orders();
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.answer("Títulos gerados com sucesso!", ui::vbOK);
  form.Gerar_Financeiro_Padrao("O1");
  EXPECT_EQ(text("SELECT string_agg(tore_valu::numeric(19,2)::text, ', ' ORDER BY tore_sequ)"
                 " FROM Account_ToReceive"),
            "50.01, 50.00");
}

// Without the cheque register's entry installed, an installment paid by cheque makes no title.
TEST_F(SalesFlowTitlesTest, AChequeInstallmentWithoutTheChequeEntryMakesNothing) {
  conn().execute_script(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_cheque_pre) VALUES"
      " ('CHQ', 'Cheque', 1);"
      "UPDATE Sell_Order_ToReceive SET seto_acpa_fkey = 'CHQ' WHERE seto_pkey = 'I2'");
  frmFluxoVendas_New& form = open_orders();
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.answer("A função \"Cadastro de Cheques\" não está disponível nesta versão.", ui::vbOK);
  form.Gerar_Financeiro_Padrao("O1");
  EXPECT_EQ(written, 0);
}

TEST_F(SalesFlowTitlesTest, ATitleTheEngineRefusesLeavesNoneOfTheRun) {
  fail_at = 2;
  frmFluxoVendas_New& form = open_orders();
  host.answer("Confirma geração dos Títulos?", ui::vbYes);
  host.answer("Não foi possível gerar todas as duplicatas! Contacte o suporte técnico.", ui::vbOK);
  form.Gerar_Financeiro_Padrao("O1");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 0);
}

TEST_F(SalesFlowTitlesTest, AMovementTypeThatMakesTitlesAtInvoicingRefuses) {
  conn().execute("UPDATE Moviment_Type SET moty_gera_dupl = 1");
  frmFluxoVendas_New& form = open_orders();
  host.answer(ui::vbOK);
  form.Gerar_Financeiro_Padrao("O1");
  EXPECT_NE(host.dialogs().back().text.find("gerar duplicatas no ato do faturamento"),
            std::string::npos);
  EXPECT_EQ(written, 0);
}

class SalesFlowTaxProvisionTest : public SalesFlowActionsTest {
 protected:
  void SetUp() override {
    SalesFlowActionsTest::SetUp();
    finance::install_sell_order_finance();
    conn().execute_script(
        "UPDATE Sell_Order SET vivi_valu = 1234.569, vivi_mofi_fkey = 'M1' WHERE vivi_pkey ="
        " 'O1';"
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_emissao, mofi_valo_nomina) VALUES "
        "('M1', 1, 1);"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('QUENDA_DAS_CAFL_ID', 'CF1'),"
        " ('QUENDA_DAS_DIST_ID', 'D1'), ('QUENDA_DAS_ALIQUOTA', '7.309');");
  }
};

// 1,234.56 (cut) at 7.30 % (cut): 90.12; a second run writes no second one.
TEST_F(SalesFlowTaxProvisionTest, OneProvisionOfTheOrdersValue) {
  frmFluxoVendas_New& form = open_orders();
  host.answer("Confirma geração do título de previsão de tributos?", ui::vbYes);
  host.answer("Título gerado com sucesso.", ui::vbOK);
  form.Gerar_Previsao_Tributos("O1");
  EXPECT_EQ(text("SELECT topa_docu_numb || '|' || topa_valu::numeric(19,2) || '|' ||"
                 " topa_dist_fkey FROM Account_ToPay WHERE topa_vivi_fkey = 'O1'"),
            "DAS 0000012345|90.12|D1");
  host.answer("Confirma geração do título de previsão de tributos?", ui::vbYes);
  host.answer("Já existe um título de previsão de tributos gerado a partir deste Pedido de Venda.",
              ui::vbOK);
  form.Gerar_Previsao_Tributos("O1");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay WHERE topa_vivi_fkey = 'O1'"), 1);
}

TEST_F(SalesFlowTaxProvisionTest, WithoutItsSettingsNothingIsAsked) {
  for (const char* missing : {"QUENDA_DAS_CAFL_ID", "QUENDA_DAS_DIST_ID", "QUENDA_DAS_ALIQUOTA"}) {
    SCOPED_TRACE(missing);
    conn().execute(
        "UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1",
        {db::Value(missing), db::Value(std::string(missing) == "QUENDA_DAS_ALIQUOTA" ? "0" : "")});
    frmFluxoVendas_New& form = open_orders();
    host.answer("Função não parametrizada.", ui::vbOK);
    form.Gerar_Previsao_Tributos("O1");
    conn().execute_script(
        "UPDATE VOQ_Setting SET sett_valu = 'CF1' WHERE sett_pkey = 'QUENDA_DAS_CAFL_ID';"
        "UPDATE VOQ_Setting SET sett_valu = 'D1' WHERE sett_pkey = 'QUENDA_DAS_DIST_ID';"
        "UPDATE VOQ_Setting SET sett_valu = '6' WHERE sett_pkey = 'QUENDA_DAS_ALIQUOTA';");
  }
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay"), 0);
}

class SalesFlowFollowUpTest : public SalesFlowActionsTest {
 protected:
  void SetUp() override {
    SalesFlowActionsTest::SetUp();
    Session().EmployeeKey = "S1";
    conn().execute_script(
        "INSERT INTO Budget_Position (bupo_pkey, bupo_code, bupo_desc, bupo_inativo) VALUES"
        " ('A', '1', 'Ativa', 0), ('X', '2', 'Inativa', 1);");
  }
  void history(const std::string& budget, const std::string& at, const std::string& next) {
    conn().execute(
        "INSERT INTO Sell_Order_Budget_History (sbpo_sebu_fkey, sbpo_regi_date,"
        " sbpo_data_proxima_acao) VALUES ($1, $2::timestamp, NULLIF($3, '')::timestamp)",
        {db::Value(budget), db::Value(at), db::Value(next)});
  }
};

TEST_F(SalesFlowFollowUpTest, OverdueNextActionsOfTheSellersActiveBudgetsStopANewOne) {
  voq::test::ClockPin pin(vb::DateTime::from_parts(2024, 6, 10, 15, 0, 0),
                          {&Session().Connection()});
  budget("B1", "1", "S1", "sebu_bupo_fkey = 'A'");  // due yesterday: pending
  history("B1", "2024-06-01", "2024-06-09");
  budget("B2", "2", "S1", "sebu_bupo_fkey = 'A'");  // due today: not yet
  history("B2", "2024-06-01", "2024-06-10");
  budget("B3", "3", "S1", "sebu_bupo_fkey = 'A'");  // the latest row has no date
  history("B3", "2024-06-01", "2024-06-02");
  history("B3", "2024-06-05", "");
  budget("B4", "4", "S1", "sebu_bupo_fkey = 'X'");  // inactive position
  history("B4", "2024-06-01", "2024-06-02");
  budget("B5", "5", "S1", "sebu_bupo_fkey = 'A'");  // the earliest
  history("B5", "2024-06-01", "2024-06-03");
  budget("B6", "6", "S2", "sebu_bupo_fkey = 'A'");  // another seller's
  history("B6", "2024-06-01", "2024-06-03");
  frmFluxoVendas_New& form = open_orders();
  host.answer(ui::vbOK);
  std::vector<std::string> listed;
  host.on_modal("frmGeneric_Report", [&](ui::Form& f) {
    ui::ReportControl& grid = static_cast<frmGeneric_Report&>(f).rptGeneric;
    for (int i = 0; i < grid.Records().Count(); ++i)
      listed.push_back(grid.Records().Record(i).Item(1).Value().text_or_empty());
    f.Hide();
  });
  EXPECT_FALSE(form.Verifica_Proxima_Acao());
  EXPECT_EQ(listed, (std::vector<std::string>{"5", "1"}));
  conn().execute("DELETE FROM Sell_Order_Budget WHERE sebu_pkey IN ('B1', 'B5')");
  EXPECT_TRUE(form.Verifica_Proxima_Acao());
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// One sale split per seller: the orders of one number share its value, the titles go to the
// order the run started on; an order with a cancelled quantity leaves the sum.
TEST_F(SalesFlowTitlesTest, TheQuendaRunTakesEveryOrderOfTheNumber) {
  Session().CustomizationId = "QUENDA_CAMBUI";
  conn().execute_script(
      "UPDATE Sell_Order SET vivi_docu_numb = '123', vivi_valu = 600 WHERE vivi_pkey = 'O1';"
      "UPDATE Sell_Order SET vivi_docu_numb = '123', vivi_valu = 400, vivi_site = '002' WHERE"
      " vivi_pkey = 'O2';"
      "UPDATE Sell_Order_ToReceive SET seto_perc = 50;");
  struct Case {
    const char* cancelled;
    const char* titles;
  };
  const Case cases[] = {{"0", "123/1 500.00, 123/2 500.00"}, {"1", "123/1 300.00, 123/2 300.00"}};
  frmFluxoVendas_New& form = open_orders();
  for (const Case& c : cases) {
    conn().execute_script(
        "DELETE FROM Account_ToReceive;"
        "UPDATE Sell_Order_Iten SET seli_qty_cancelado = " +
        std::string(c.cancelled) + " WHERE seli_pkey = 'O2-1';");
    host.answer("Confirma geração dos Títulos?", ui::vbYes);
    host.answer("Títulos gerados com sucesso!", ui::vbOK);
    form.Gerar_Financeiro("O1", false);
    EXPECT_EQ(text("SELECT string_agg(tore_docu_numb || ' ' || tore_valu::numeric(19,2), ', '"
                   " ORDER BY tore_sequ) FROM Account_ToReceive WHERE tore_vivi_fkey = 'O1'"),
              c.titles);
  }
  // A title of any order of the number refuses the run, silent or not.
  conn().execute("UPDATE Account_ToReceive SET tore_vivi_fkey = 'O2'");
  host.answer(ui::vbOK);
  form.Gerar_Financeiro("O1", true);
  EXPECT_NE(host.dialogs().back().text.find("títulos a RECEBER"), std::string::npos);
}

// The commission issuer owes its share of the items' cost, spread by the commission
// installments and due by their days.
TEST_F(SalesFlowTitlesTest, TheCommissionIssuerGetsItsTitles) {
  voq::test::ClockPin pin(vb::DateTime::from_parts(2024, 6, 10, 15, 0, 0),
                          {&Session().Connection()});
  Session().CustomizationId = "QUENDA_CAMBUI";
  conn().execute_script(
      "UPDATE Product SET prod_buy__pric = 250 WHERE prod_pkey = 'P1';"
      "UPDATE Sell_Order SET vivi_emitente_comissao_cust_fkey = 'C2',"
      " vivi_emitente_comissao_percentual = 10.009 WHERE vivi_pkey = 'O1';"
      "INSERT INTO QUENDA_Terceiros_Parcelas (que3p_vivi_fkey, que3p_perc, que3p_dias,"
      " que3p_acpa_fkey) VALUES ('O1', 60, 30, ' 002 '), ('O1', 40, 60, '002');");
  frmFluxoVendas_New& form = open_orders();
  form.Gerar_Financeiro("O1", true);  // silent: no question and no success message
  EXPECT_EQ(text("SELECT string_agg(tore_docu_numb || ' ' || tore_cust_fkey || ' ' ||"
                 " tore_valu::numeric(19,2) || ' ' || to_char(tore_due__date, 'YYYY-MM-DD'), ', '"
                 " ORDER BY tore_sequ) FROM Account_ToReceive"),
            "123/1 C2 60.00 2024-07-10, 123/2 C2 40.00 2024-08-09");
}

}  // namespace
}  // namespace sales::test
