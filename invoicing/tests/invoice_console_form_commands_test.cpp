#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "invoicing/screens/console/frmManutNF_analyses.h"
#include "invoicing/tests/invoice_console_form_fixture.h"
#include "platform/ui/constants.h"

namespace invoicing::test {
namespace {

constexpr const char* kNoRight = "Você não possui permissão para executar esta função.";

ui::CommandBarControl& command(frmManutNF& form, int id) {
  ui::CommandBarControl* c = form.bar_control(id);
  if (c == nullptr) throw std::runtime_error("no command " + std::to_string(id));
  return *c;
}

TEST_F(ConsoleFormTest, EveryProtectedCommandChecksTheRightWhenItRuns) {
  document("D1", "1");
  frmManutNF& form = open();
  select_document(form, "D1");
  // A button enabled by a stale state, or the double click, still meets the check.
  for (int id : {10, 20, 25, 30}) {
    SCOPED_TRACE(id);
    host.answer(kNoRight, ui::vbOK);
    form.CommandBars_Execute(command(form, id));
  }
  command(form, 10).SetEnabled(true);
  host.answer(kNoRight, ui::vbOK);
  form.rptNF.user_double_click(form.rptNF.Rows().Row(0), &form.rptNF.Columns().Column(1));
  EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'"), "4");
  // A command that needs a document does nothing without one.
  const std::size_t shown = host.dialogs().size();
  form.rptNF.Records().DeleteAll();
  form.rptNF.Populate();
  form.CommandBars_Execute(command(form, 20));
  EXPECT_EQ(host.dialogs().size(), shown);
}

TEST_F(ConsoleFormTest, AnUninfeNfeIsOnlyMarkedForCancellationFromTheWorkbench) {
  grant("CANCELAR NOTA FISCAL");
  document("D1", "N");
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES ('NFE_TRANSMISSOR',"
      " 'uninfe', '001')");
  frmManutNF& form = open();
  select_document(form, "D1", "55-NFe");
  host.answer(
      "Esta NF-e estará disponível na tela de faturamento e a solicitação de cancelamento"
      " deverá ser feita através dela. Deseja Continuar?",
      ui::vbYes);
  host.answer(Voq_Proc::kTaskOk);
  form.CommandBars_Execute(command(form, 20));
  EXPECT_NE(scalar("SELECT fiou_nfe_ped_canc_date FROM Fiscal_Document_Out"), "<null>");
  EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out"), "4");
  EXPECT_EQ(form.rptNF.Records().Count(), 1);
}

TEST_F(ConsoleFormTest, AReprintIsRefusedForCouponsNfeAndSatAndEnabledOtherwise) {
  grant("REIMPRIMIR NOTA FISCAL");
  struct Case {
    const char* series;
    const char* refusal;  // "" when the reprint is enabled
  } cases[] = {
      {"E", "Não é possível habilitar reimpressão em cupons fiscais."},
      {"N", "Não é possível habilitar reimpressão em NF-e. Solicite impressão do DANFE."},
      {"S", "Não é possível habilitar reimpressão em SAT. Solicite impressão do SAT."},
      {"C", ""},
      {"1", ""},
  };
  frmManutNF& form = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.series);
    const std::string key = std::string("D") + c.series;
    document(key, c.series);
    form.tabNF.SetTab(frmManutNF::kTabSintetico);
    form.rptNF.Records().DeleteAll();
    select_document(form, key);
    if (*c.refusal != '\0') {
      host.answer(c.refusal, Voq_Proc::kTaskOk);
    } else {
      host.answer("Deseja liberar a nota fiscal para reimpressão?", ui::vbYes);
      host.answer("Nota liberada para reimpressão. Ela estará disponível na tela de faturamento.",
                  Voq_Proc::kTaskOk);
    }
    form.CommandBars_Execute(command(form, 30));
    EXPECT_EQ(
        scalar("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(key)}),
        *c.refusal != '\0' ? "4" : "2");
  }
}

TEST_F(ConsoleFormTest, DeliveryListsFilterByPeriodBranchSellersAndVehiclesAsQuotedLiterals) {
  frmManutNF& form = open();
  form.dtrPeriodo.SetStartDate(vb::DateTime::from_parts(2024, 3, 1));
  form.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2024, 3, 31));
  form.optVendedor_Cadastro.SetValue(true);
  form.perVendedor.AddEntry("01001'X", "Quote");
  form.perNossoVeiculo.AddEntry("V1", "Caminhão");
  form.perNossoVeiculo.AddEntry("V2", "Van");
  const std::string period =
      "{fiscal_document_out.fiou_stat} <> '6' AND {fiscal_document_out.fiou_out__date} >= "
      "date(2024,03,01) AND {fiscal_document_out.fiou_out__date} <= date(2024,03,31)";
  const std::string sellers = " AND ({Customer.cust_sell_fkey} = '01001''X')";
  form.optNF_Saida.SetValue(true);
  EXPECT_EQ(form.delivery_list_formula(false), period + sellers);
  form.optNF_Saida_Real.SetValue(true);
  EXPECT_EQ(form.delivery_list_formula(true),
            period + sellers +
                " AND ({Fiscal_Document_Out.fiou_veic_fkey} = 'V1' OR"
                " {Fiscal_Document_Out.fiou_veic_fkey} = 'V2')");
}

TEST_F(ConsoleFormTest, AnalysesNeedAChoiceAndTheMakerAnalysesAMaker) {
  frmManutNF& form = open();
  form.tabNF.SetTab(frmManutNF::kTabConsultas);
  host.answer("Nenhuma consulta foi selecionada na lista de opções.", ui::vbOK);
  form.cmdRefreshGrid_Click();
  form.cboConsulta.SetListIndex(5);
  host.answer("Esta consulta exige a filtragem de ao menos 1 fabricante.", ui::vbOK);
  form.cmdRefreshGrid_Click();

  BillingAnalysisRequest seen;
  install_billing_analyses(
      [&seen](ui::ReportControl&, const BillingAnalysisRequest& r) { seen = r; });
  form.perFabricante.AddEntry("01F1", "Fab");
  form.cmdRefreshGrid_Click();
  EXPECT_EQ(seen.index, 5);
  EXPECT_EQ(seen.makers, std::vector<std::string>{"01F1"});
  // The NCM and CFOP summary forces sales and returns, printed or authorised.
  form.cboConsulta.SetListIndex(21);
  form.cmdRefreshGrid_Click();
  EXPECT_EQ(seen.index, 21);
  EXPECT_EQ(form.cboTipoMovimento.ListIndex(), 3);
  EXPECT_EQ(form.cboStatus.ListIndex(), 2);
  install_billing_analyses(nullptr);
}

TEST_F(ConsoleFormTest, TheChartDrawsEveryMonthOfTheValidPeriodAndRefusesAnInvalidOne) {
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_date, fiou_stat,"
      " fiou_moty_fkey) VALUES ('S1', '001', '2024-01-25', '4', '010001'),"
      " ('R1', '001', '2024-03-02', '4', '010002');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_qty, fiot_unit_pric)"
      " VALUES ('I1', 'S1', 2, 50), ('I2', 'R1', 1, 30)");
  frmManutNF& form = open();
  form.tabNF.SetTab(frmManutNF::kTabGraficos);
  form.cboGrafico.SetListIndex(1);
  ASSERT_EQ(form.cboChart.ListCount(), 5);
  form.cboTipoMovimento.SetListIndex(2);
  form.dtrPeriodo.SetStartDate(vb::DateTime::from_parts(2024, 4, 1));
  form.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2024, 3, 1));
  host.answer(
      "O período informado não é válido para este gráfico. Informe uma data inicial válida e"
      " menor que a data final.",
      ui::vbOK);
  form.cboChart.SetListIndex(2);
  EXPECT_EQ(form.chartGrafico.Title(), "Selecione o tipo de gráfico na lista acima");

  form.dtrPeriodo.SetStartDate(vb::DateTime::from_parts(2024, 1, 20));
  form.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2024, 3, 5));
  form.cboChart.SetListIndex(1);
  form.cboChart.SetListIndex(2);
  ASSERT_EQ(form.chartGrafico.SeriesCount(), 3);
  EXPECT_EQ(form.chartGrafico.Series(2).type, -1);
  const ui::ChartSeries& total = form.chartGrafico.Series(2);
  ASSERT_EQ(total.points.size(), 3u);
  EXPECT_EQ(total.points[0].argument, "jan/2024");
  EXPECT_DOUBLE_EQ(total.points[0].value, 100);
  EXPECT_DOUBLE_EQ(total.points[1].value, 0);
  EXPECT_DOUBLE_EQ(total.points[2].value, -30);
  EXPECT_EQ(form.cboTipoMovimento.ListIndex(), 1);
  EXPECT_EQ(form.cboStatus.ListIndex(), 2);
  EXPECT_EQ(form.chartGrafico.Title(), "Faturamento Mensal - Valores (TOTAL: R$ 70,00)");
  // Mixed: the two bars with the total as a line; the pie shows the total alone.
  form.cboChart.SetListIndex(1);
  EXPECT_EQ(form.chartGrafico.Series(2).type, ui::chartLine);
  form.cboChart.SetListIndex(4);
  ASSERT_EQ(form.chartGrafico.SeriesCount(), 1);
  EXPECT_EQ(form.chartGrafico.ChartType(), ui::chartPie);

  // The chart prints as it is shown, its title over the pie.
  form.cmdPrintChart.Click();
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* f : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(f); p && p->Visible()) preview = p;
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->pages(), nullptr);
  EXPECT_NE(reports::find_run(preview->pages()->pages[0], form.chartGrafico.Title()), nullptr);
  preview->Unload();
}

}  // namespace
}  // namespace invoicing::test
