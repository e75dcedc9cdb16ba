// The consultations page: the issued titles by cash-flow group and account with their shares,
// the drill-down to the titles of a line, and the payables by cost centre with the totals of
// the classification tree.
#include "core/session/Cls_Trevandolio.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/screens/title_console/frmPeriodo_Lancamento.h"
#include "finance/title_console/tests/title_console_fixture.h"

namespace finance::title_console::test {
namespace {

using finance::test::money;

class TitleConsultationsTest : public TitleConsoleTest {
 protected:
  frmAccount_Maintenance_New& consultations(const char* which) {
    frmAccount_Maintenance_New& f = console();
    f.dtrPeriodo.SetStartDate(vb::DateTime::from_parts(2026, 3, 1));
    f.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2026, 3, 31));
    f.tabFinanceiro.SetTab(frmAccount_Maintenance_New::kPageConsultations);
    Voq_Proc::FindListItem(which, f.cboConsulta);
    f.cmdQry_Refresh_Click();
    return f;
  }
  static std::string caption(ui::ReportRecord& r, int i) { return r.Item(i).Caption(); }
};

TEST_F(TitleConsultationsTest, IssuedTitlesAddUpByGroupAndAccountAndOpenTheirTitles) {
  conn().execute("INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_desc) VALUES ('01001G1', 'VENDAS')");
  conn().execute("UPDATE Cash_Flow SET cafl_cfgr_fkey = '01001G1' WHERE cafl_natu = 'I'");
  add({.value = "300", .document = "R1", .issued = "2026-03-05"});
  add({.value = "100", .document = "R2", .issued = "2026-03-31"});
  add({.value = "999", .document = "R3", .issued = "2026-04-01"});  // out of the period
  add({.nature = 1, .value = "100", .document = "P1", .issued = "2026-03-10"});
  frmAccount_Maintenance_New& f = consultations("Títulos EMITIDOS por Conta Fluxo de Caixa");
  ui::ReportRecords& top = f.rptConsultas.Records();
  ASSERT_EQ(top.Count(), 3);
  EXPECT_EQ(caption(top.Record(0), 0), "(+) RECEITAS");
  EXPECT_EQ(top.Record(0).Item(1).Value().to_currency(), money("400"));
  ui::ReportRecord& group = top.Record(0).Childs().Record(0);
  EXPECT_EQ(caption(group, 0), "VENDAS");
  ui::ReportRecord& account = group.Childs().Record(0);
  EXPECT_EQ(caption(account, 0), "RECEITAS");
  EXPECT_EQ(caption(top.Record(1), 2), vb::Format(db::Value(25.0), "Standard") + "%");
  EXPECT_EQ(caption(top.Record(1).Childs().Record(0), 0), "<NÃO AGRUPADO>");
  EXPECT_EQ(top.Record(2).Item(1).Value().to_currency(), money("300"));

  // The account's total opens its titles of the period.
  f.rptConsultas.Populate();
  ui::ReportRow* row = f.rptConsultas.row_of(account);
  ASSERT_NE(row, nullptr);
  f.rptConsultas.SetFocusedRow(row);
  f.rptConsultas_InplaceButtonDown(*row, *f.rptConsultas.Columns().Find(1), account.Item(1));
  EXPECT_EQ(f.tabFinanceiro.Tab(), frmAccount_Maintenance_New::kPageTitles);
  EXPECT_TRUE(f.optReceber.Value());
  EXPECT_EQ(listed(f), "R1,R2");
}

// 1.000,00 paid on a payable split 60/40 between two centres below "01"; a reversal of 100,00
// counts negative; a centre outside the tree stands alone.
TEST_F(TitleConsultationsTest, SettledPayablesAddUpThroughTheCostCentreTree) {
  conn().execute(
      "INSERT INTO Account (acco_pkey, acco_desc, acco_classificacao, acco_classificacao_ordem)"
      " VALUES ('C0', 'ADMINISTRAÇÃO', '01', 1), ('C1', 'RH', '01.01', 2), ('C2', 'TI', '01.02',"
      " 3), ('C9', 'AVULSO', NULL, NULL)");
  const std::string key = add({.nature = 1, .value = "1000", .document = "P1"});
  conn().execute(
      "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey, toac_percent)"
      " VALUES ('1', $1, 'C1', 60), ('2', $1, 'C2', 40)",
      {db::Value(key)});
  post(1, key, kSettle, "1000");
  post(1, key, kReverse, "100");
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_quit = true WHERE mofi_pkey = $1",
                 {db::Value(kReverse)});
  frmAccount_Maintenance_New& f = consultations("Títulos QUITADOS por Centro de Custo");
  ui::ReportRecords& top = f.rptConsultas.Records();
  ASSERT_EQ(top.Count(), 3);  // 01, AVULSO, the total
  ui::ReportRecord& root = top.Record(0);
  EXPECT_EQ(caption(root, 0), "01 - ADMINISTRAÇÃO");
  EXPECT_EQ(root.Item(1).Value().to_currency(), money("900"));
  ASSERT_EQ(root.Childs().Count(), 2);
  EXPECT_EQ(root.Childs().Record(0).Item(1).Value().to_currency(), money("540"));
  EXPECT_EQ(root.Childs().Record(1).Item(1).Value().to_currency(), money("360"));
  EXPECT_EQ(root.Childs().Record(0).Item(0).BackColor(), ui::RGB(232, 232, 232));
  EXPECT_TRUE(root.Item(0).Bold());
  EXPECT_EQ(caption(top.Record(1), 0), "AVULSO");
  EXPECT_EQ(caption(top.Record(2), 0), "(+) TOTAL  GERAL");
  EXPECT_EQ(top.Record(2).Item(1).Value().to_currency(), money("900"));
  EXPECT_EQ(caption(root.Childs().Record(0), 2), vb::Format(db::Value(60.0), "Standard") + "%");
}

// Where the payroll is kept in this database, a month's salary values in the period count on
// the employee's cost centre: not a value of 0, nor event 9051, nor an employee whose
// registration is not a number; event -10 counts whether or not it is part of the salary.
TEST_F(TitleConsultationsTest, ThePayrollKeptInThisDatabaseCountsOnTheEmployeesCostCentres) {
  conn().execute_script(
      "INSERT INTO Account (acco_pkey, acco_desc, acco_classificacao, acco_classificacao_ordem)"
      " VALUES ('C1', 'RH', '01', 1);"
      "INSERT INTO Employee (empl_pkey, empl_numero_matricula, empl_acco_fkey) VALUES"
      " ('E1', ' 42 ', 'C1'), ('E2', 'A7', 'C1');"
      "INSERT INTO Eventos_Folha (evflh_id, evflh_descricao, evflh_composicao_salario) VALUES"
      " (1, 'SALÁRIO', 1), (9051, 'ADIANTAMENTO', 1), (-10, 'FGTS', 0), (2, 'VALE', 0);"
      "INSERT INTO RUVO_Report_Folha (ruvorpf_matricula_id, ruvorpf_ano, ruvorpf_mes,"
      " ruvorpf_codigo_evento, ruvorpf_valor) VALUES (42, 2026, 3, 1, 3000), (42, 2026, 3, 9051,"
      " 500), (42, 2026, 3, -10, 240), (42, 2026, 3, 2, 80), (42, 2026, 4, 1, 3000),"
      " (42, 2026, 3, 1, 0);");
  const auto total = [&] {
    frmAccount_Maintenance_New& f = consultations("Títulos QUITADOS por Centro de Custo");
    return f.rptConsultas.Records().Record(0).Item(1).Value().to_currency();
  };
  EXPECT_EQ(total(), money("0"));  // another installation's database
  Marn_Generic::SaveSetting("FLUXO_CAIXA_BANCO_FOLHA", "S", Session().Database, "", "FINANCE");
  EXPECT_EQ(total(), money("3240"));
}

// A double click on the posting period opens its dialog on the finance module; only a user
// holding the directive changes it, and the console then shows the new period.
TEST_F(TitleConsultationsTest, ThePostingPeriodOpensOnADoubleClickAndChangesWithTheDirective) {
  install_posting_period_dialog();
  frmAccount_Maintenance_New& f = console();
  // The console opens on the stored period, not on empty dates.
  EXPECT_EQ(f.lblPeriodo_Permitido.Caption(), "Período Permitido: 01/01/2000 a 31/12/2099");
  host.on_modal<frmPeriodo_Lancamento>([&](frmPeriodo_Lancamento& d) {
    EXPECT_EQ(d.cboModulo.Text(), "Financeiro");
    EXPECT_FALSE(d.cmdGravar.Enabled());
    d.Unload();
  });
  f.lblPeriodo_Permitido.DblClick();
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'ALTERAR PERÍODO"
      " PERMITIDO'",
      {db::Value(Session().UserKey)});
  host.on_modal<frmPeriodo_Lancamento>([&](frmPeriodo_Lancamento& d) {
    d.dtpInicio.SetValue(vb::DateTime::from_parts(2026, 4, 1));
    d.dtpFim.SetValue(vb::DateTime::from_parts(2026, 3, 1));
    host.answer("O início do período não pode ser depois do fim.", ui::vbOK);
    d.cmdGravar_Click();
    d.dtpFim.SetValue(vb::DateTime::from_parts(2026, 4, 30));
    host.answer("Período gravado.", ui::vbOK);
    d.cmdGravar_Click();
  });
  f.lblPeriodo_Permitido.DblClick();
  EXPECT_EQ(f.lblPeriodo_Permitido.Caption(), "Período Permitido: 01/04/2026 a 30/04/2026");
  EXPECT_EQ(text("SELECT perpr_fim::text FROM Periodos_Permitidos WHERE perpr_id = 'FINANCEIRO'"),
            "2026-04-30 23:59:59");
  Cls_Trevandolio::set_posting_period_dialog({});
}

}  // namespace
}  // namespace finance::title_console::test
