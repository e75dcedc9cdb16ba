// The production order console through the headless Host on the real database: its filters,
// tab views and consults, the follow-up edit, the commands' refusals and rights, the cost
// recalculation, the print stamps and the reports dialog.
#include <gtest/gtest.h>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/screens/reports/report_screens.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "production/console/console_store.h"
#include "production/screens/appointments/frmApontamentos_Lote.h"
#include "production/screens/console/frmOP_Maintenance.h"
#include "production/screens/console/frmOP_Report.h"
#include "production/screens/programming/frmOP_Moviment.h"
#include "production/screens/programming/frmOP_Moviment_Down_New.h"
#include "production/screens/routings/frmCritical_Process_Flow_AddEvent_New.h"
#include "production/screens/routings/frmOP_Capacidade_Necessidade.h"
#include "production/screens/routings/frmOP_FlowProcess_Sequ.h"
#include "production/tests/production_fixture.h"

namespace production::test {
namespace {

using namespace console;

class OrderConsoleTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    pin_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2024, 3, 20, 10),
        std::initializer_list<db::Connection*>{&Session().Connection(), &conn()});
    conn().execute_script(
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'Própria');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('C1', '000001', 'ACME', ' Acme '), ('C2', '000002', 'BETA', 'Beta');"
        "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia) VALUES ('T1', 'João');"
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_desc, ouqu_memo, ouqu_custo_hora) VALUES"
        " ('E1', 'Prensa', 'P-01', 100), ('E2', 'Torno', NULL, NULL);"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc) VALUES ('O1', 'Corte');");
    for (const char* p : {"PA", "MP"}) product(p, 2);
    conn().execute("UPDATE Product SET prod_fact_fkey = 'F1', prod_peso_liquido = 2");
    sheet("PA", {{"MP", 2}});
  }
  void TearDown() override {
    Forms().unload<frmOP_Report>();
    Forms().unload<frmOP_Maintenance>();
    pin_.reset();
    ProductionTest::TearDown();
  }
  void grant() {
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia) VALUES ($1, 'ANA') ON CONFLICT DO NOTHING",
        {db::Value(Session().UserKey)});
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag, voqr_form_name_cadastro)"
        " VALUES ($1, 'MNU_PRODUCAO_OP', 'HIEDP', 'frmOP_Maintenance')",
        {db::Value(Session().UserKey)});
  }
  // An order of `qty` units with its number, issued at `issued`.
  std::string order(const std::string& number, double qty, const char* issued = "2024-03-04") {
    OrderRequest r = request("PA", qty);
    r.sCustom_Docu_Numb = number;
    const std::string key = add(r);
    conn().execute("UPDATE Production_Order SET pror_regi_date = $2 WHERE pror_pkey = $1",
                   {db::Value(key), db::Value(std::string(issued))});
    return key;
  }
  // A sales order of the customer with one item of the product, bound to the order.
  void sell(const std::string& key, const std::string& number, const std::string& customer,
            const std::string& pror) {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_site,"
        " vivi_regi_date) VALUES ($1, $2, $3, '001', '2024-03-01')",
        {db::Value(key), db::Value(number), db::Value(customer)});
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_qty_faturado, seli_qty_cancelado, seli_unit_pric, seli_fator_liquidez,"
        " seli_almx_fkey, seli_prod_desc, seli_orde) VALUES ($1::text || '-I', $1::text, 'PA', 10, "
        "0, 0, 50,"
        " 1.25, 'ALMX-PA', 'Produto PA', 1)",
        {db::Value(key)});
    conn().execute(
        "INSERT INTO Production_Order_Dependency (podp_pkey, podp_pror_fkey, podp_vivi_fkey,"
        " podp_seli_fkey, podp_qty) VALUES (NEWID(), $1, $2::text, $2::text || '-I', 1)",
        {db::Value(pror), db::Value(key)});
  }
  // The order takes its components from the raw-material warehouse itself (no picking).
  std::string work_in_raw_material(const std::string& pror) {
    conn().execute("UPDATE Production_Order SET pror_wip_almx_fkey = $2 WHERE pror_pkey = $1",
                   {db::Value(pror), db::Value(std::string(kMP))});
    return pror;
  }
  frmOP_Maintenance& open() {
    Forms().unload<frmOP_Maintenance>();
    frmOP_Maintenance& f = Forms().get<frmOP_Maintenance>();
    f.Show();
    return f;
  }
  void show_tab(frmOP_Maintenance& f, int tab) {
    f.tabOp.SetTab(tab);
    f.RefreshGrid();
  }
  static std::string cell(ui::ReportControl& grid, int row, int column) {
    return grid.Records().Record(row).Item(column).display_text();
  }
  static ui::CommandBarControl& command(frmOP_Maintenance& f, const std::string& key) {
    ui::CommandBarControls& top = f.CommandBars.Item(1).Controls();
    for (int i = 1; i <= top.Count(); ++i) {
      if (top.Item(i).Parameter() == key) return top.Item(i);
      for (int j = 1; j <= top.Item(i).Controls().Count(); ++j)
        if (top.Item(i).Controls().Item(j).Parameter() == key)
          return top.Item(i).Controls().Item(j);
    }
    ADD_FAILURE() << "no command " << key;
    return top.Item(1);
  }
  // The report preview shown, or null.
  frmPreview_Crystal* preview() {
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) return p;
    return nullptr;
  }
  ui_test::TestHost host;
  std::unique_ptr<voq::test::ClockPin> pin_;
};

// The filters reach every tab through bound values: a quote or a wildcard typed in the
// classification is searched for as typed, a period takes the whole end day, and the position,
// programming and routing choices keep only their orders.
TEST_F(OrderConsoleTest, TheFilterPanelKeepsOnlyItsOrdersOnEveryTab) {
  const std::string a = order("0000000001", 10, "2024-03-31 23:59:30");
  const std::string b = order("0000000002", 10, "2024-04-01");
  conn().execute("UPDATE Production_Order SET pror_classificacao = 'X''%1' WHERE pror_pkey = $1",
                 {db::Value(b)});
  schedule(b, 4);
  conn().execute("UPDATE Production_Order_Moviment SET prom_qty_produzido = 4");
  frmOP_Maintenance& f = open();
  f.cboPosicao.SetListIndex(0);
  struct Case {
    std::function<void()> set;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {[] {}, {"0000000001", "0000000002"}},
      {[&] { f.txtClassificacao.SetText("X'%"); }, {"0000000002"}},
      {[&] { f.txtClassificacao.SetText("X_"); }, {}},
      {[&] {
         f.dtrPeriodo.SetStartDate(vb::DateTime::from_parts(2024, 3, 1));
         f.dtrPeriodo.SetEndDate(vb::DateTime::from_parts(2024, 3, 31));
       },
       {"0000000001"}},
      {[&] { f.cboPosicao.SetListIndex(2); }, {"0000000001"}},
      {[&] { f.cboPosicao.SetListIndex(5); }, {"0000000002"}},
      {[&] { f.optProg_Nao.SetValue(true); }, {"0000000001"}},
      {[&] { f.txtOP.SetText("0000000002"); }, {"0000000002"}},
  };
  for (const Case& c : cases) {
    f.cmdLimpar_Click();
    f.cboPosicao.SetListIndex(0);
    f.optProg_Ambos.SetValue(true);
    c.set();
    for (int tab : {0, 1}) {
      show_tab(f, tab);
      ui::ReportControl& grid = tab == 0 ? f.rptOP : f.rptOP_Anal;
      std::vector<std::string> got;
      for (int i = 0; i < grid.Records().Count(); ++i)
        got.push_back(cell(grid, i, tab == 0 ? 1 : 0));
      EXPECT_EQ(got, c.numbers) << "tab " << tab << " case " << (&c - cases);
    }
  }
}

// The analytic view: the sales order and customer come from the same first sales order; the
// follow-up date is checked before it is stored, and only with the edit right.
TEST_F(OrderConsoleTest, TheAnalyticViewListsComponentLinesAndStoresTheirFollowUp) {
  const std::string a = order("0000000007", 10);
  order("0000000008", 5);
  conn().execute("DELETE FROM Production_Order_Moviment_Itens WHERE poit_pror_fkey <> $1",
                 {db::Value(a)});
  sell("V2", "PV-2", "C2", a);
  sell("V1", "PV-1", "C1", a);
  schedule(a, 3);  // uses 6 of the component
  frmOP_Maintenance& f = open();
  f.cboPosicao.SetListIndex(0);
  show_tab(f, 1);
  ASSERT_EQ(f.rptOP_Anal.Records().Count(), 1);
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "1 componente localizado...");
  EXPECT_EQ(cell(f.rptOP_Anal, 0, 1), "PV-1");
  EXPECT_EQ(cell(f.rptOP_Anal, 0, 2), "Acme");
  EXPECT_EQ(cell(f.rptOP_Anal, 0, 10), "20.000");
  EXPECT_EQ(cell(f.rptOP_Anal, 0, 7), "10.00");
  EXPECT_EQ(cell(f.rptOP_Anal, 0, 37), "6.000");

  ui::ReportRow& row = *f.rptOP_Anal.row_of(f.rptOP_Anal.Records().Record(0));
  ui::ReportColumn& date = *f.rptOP_Anal.Columns().Find(analytic::kFollowUpDate);
  ui::ReportColumn& memo = *f.rptOP_Anal.Columns().Find(analytic::kFollowUpMemo);
  host.answer("O conteúdo informado é inválido de acordo com o tipo de campo.", ui::vbOK);
  EXPECT_FALSE(f.rptOP_Anal.user_edit(row, date, std::string("31/02/2024")));
  host.answer("Você não tem Privilégios para Executar esta Operação!", ui::vbOK);
  f.rptOP_Anal.user_edit(row, memo, std::string("Cobrar fornecedor"));
  EXPECT_EQ(scalar("SELECT COALESCE(poit_followup_memo, '') FROM Production_Order_Moviment_Itens"),
            "");
  grant();
  EXPECT_TRUE(f.rptOP_Anal.user_edit(row, date, std::string("15/03/2024")));
  EXPECT_EQ(cell(f.rptOP_Anal, 0, analytic::kFollowUpDate), "15/03/2024");
  EXPECT_TRUE(f.rptOP_Anal.user_edit(row, memo, std::string("  Cobrar fornecedor  ")));
  EXPECT_EQ(scalar("SELECT poit_followup_memo || ' ' || to_char(poit_followup_data, 'YYYY-MM-DD')"
                   " FROM Production_Order_Moviment_Itens"),
            "Cobrar fornecedor 2024-03-15");
  EXPECT_TRUE(f.rptOP_Anal.user_edit(row, date, std::string("")));
  EXPECT_EQ(scalar("SELECT poit_followup_data FROM Production_Order_Moviment_Itens"), "<null>");
}

// The appointments view: an appointment matched by two dispositions of one quality report is
// listed once, so its times count once in the totals; hours, costs and unit time per row.
TEST_F(OrderConsoleTest, TheAppointmentsViewListsEachAppointmentOnceWithItsCosts) {
  const std::string a = order("0000000003", 10);
  const std::string prom = schedule(a, 10);
  conn().execute_script(
      "INSERT INTO RQD (rrqd_pkey, rrqd_docu_numb) VALUES ('R1', 'Q-1');"
      "INSERT INTO RQD_Disposicao (rqdd_pkey, rqdd_rrqd_fkey, rqdd_pror_fkey,"
      " rqdd_sequencia_retrabalho) SELECT k, 'R1', pror_pkey, 1 FROM Production_Order,"
      " (VALUES ('D1'), ('D2')) v(k);");
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_tcpr_fkey,"
      " prmd_ouqu_fkey, prmd_oper_fkey, prmd_prod_fkey, prmd_apon_date, prmd_qtde,"
      " prmd_tempo_producao, prmd_tempo_retrabalho, prmd_tempo_setup, prmd_tempo_producao_padrao,"
      " prmd_sequencia) VALUES ('A1', $1, 'T1', 'E1', 'O1', 'PA', '2024-03-06 10:00', 4, 30, 15,"
      " 15, 10, 1), ('A2', $1, NULL, 'E2', 'O1', 'PA', '2024-03-06 11:00', 0, 10, 0, 0, 1, 0)",
      {db::Value(prom)});
  frmOP_Maintenance& f = open();
  f.cboPosicao.SetListIndex(0);
  show_tab(f, 2);
  ASSERT_EQ(f.rptOP_Apon.Records().Count(), 2);
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "2 apontamentos localizados...");
  EXPECT_EQ(cell(f.rptOP_Apon, 0, 9), "Prensa [P-01]");
  EXPECT_EQ(cell(f.rptOP_Apon, 1, 9), "Torno");
  EXPECT_EQ(cell(f.rptOP_Apon, 0, 20), "Q-1");
  EXPECT_EQ(cell(f.rptOP_Apon, 0, 24), "11.25");  // 45 minutes over 4 units
  EXPECT_EQ(cell(f.rptOP_Apon, 1, 24), "0.00");
  EXPECT_EQ(f.rptOP_Apon.Records().Record(0).Item(17).Value().to_double(), 100.0);
  ASSERT_EQ(f.rptOP_Apon.FooterRecords().Count(), 1);
  EXPECT_EQ(f.rptOP_Apon.FooterRecords().Record(0).Item(11).Value().to_double(), 55.0);

  // The open-appointments filter and the technician filter.
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Detail_Times (pmdt_prmd_fkey) VALUES ('A2')");
  f.chkApontAberto.SetValue(ui::vbChecked);
  f.RefreshGrid();
  ASSERT_EQ(f.rptOP_Apon.Records().Count(), 1);
  EXPECT_EQ(cell(f.rptOP_Apon, 0, console::appointments::kAppointmentKey), "A2");
  f.chkApontAberto.SetValue(ui::vbUnchecked);
  f.perTecnico.AddEntry("T1", "João");
  f.RefreshGrid();
  ASSERT_EQ(f.rptOP_Apon.Records().Count(), 1);
  EXPECT_EQ(cell(f.rptOP_Apon, 0, console::appointments::kAppointmentKey), "A1");
}

// The programmings view computes unit and per-kilogram costs; the recalculation refuses what
// is not finished in the database (whatever the grid showed) and reports a failure as one.
TEST_F(OrderConsoleTest, ProgrammingsAreListedAndOnlyFinishedOnesAreRecalculated) {
  const std::string a = order("0000000004", 10);
  const std::string done = schedule(a, 5, "1");
  const std::string open_one = schedule(a, 5, "2");
  conn().execute(
      "UPDATE Production_Order_Moviment SET prom_qty_produzido = 5, prom_end__date ="
      " '2024-03-07' WHERE prom_pkey = $1",
      {db::Value(done)});
  conn().execute("UPDATE Production_Order_Moviment_History SET prhy_custo = 3");
  frmOP_Maintenance& f = open();
  f.cboPosicao.SetListIndex(0);
  show_tab(f, 3);
  ASSERT_EQ(f.rptOP_Prog.Records().Count(), 2);
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "2 programações localizadas...");
  EXPECT_EQ(cell(f.rptOP_Prog, 0, 13), "30.00");  // 10 used at 3.00
  EXPECT_EQ(cell(f.rptOP_Prog, 0, 14), "6.00");   // over 5 produced
  EXPECT_EQ(cell(f.rptOP_Prog, 0, 18), "3.00");   // over 10 kg produced
  EXPECT_EQ(cell(f.rptOP_Prog, 1, 12), "");
  EXPECT_EQ(cell(f.rptOP_Prog, 1, 14), "0.00");

  grant();
  ui::CommandBarControl& average = command(f, "Recalcular_OP_Medio");
  f.rptOP_Prog.SelectedRows().DeleteAll();
  host.answer(ui::vbYes);
  host.answer("Selecione uma programação ou marque as que sofrerão o processo de recálculo.",
              ui::vbOK);
  f.CommandBars.user_execute(average);
  f.rptOP_Prog.Records().Record(1).Item(0).SetChecked(true);
  host.answer(ui::vbYes);
  host.answer(
      "Uma ou mais programações marcadas não se encontra concluída. Somente programações "
      "concluídas podem ter seu custo de fabricação recalculado.",
      ui::vbOK);
  f.CommandBars.user_execute(average);
  // Finished since the grid was loaded: the database decides.
  conn().execute("UPDATE Production_Order_Moviment SET prom_qty_desvio = 1 WHERE prom_pkey = $1",
                 {db::Value(open_one)});
  f.rptOP_Prog.Records().Record(1).Item(0).SetChecked(false);
  f.rptOP_Prog.Records().Record(0).Item(0).SetChecked(true);
  host.answer(ui::vbYes);
  host.answer("O processo de recálculo foi concluído.", ui::vbOK);
  f.CommandBars.user_execute(average);
  EXPECT_EQ(scalar("SELECT prom_baseado_custo_medio FROM Production_Order_Moviment WHERE"
                   " prom_pkey = $1",
                   {db::Value(done)}),
            "1");
}

// The cost print stamps only the ticked programmings, all or none, and previews them; an
// order made in cascade is not split again.
TEST_F(OrderConsoleTest, CommandsOnProgrammingsStampPostAndRefuse) {
  register_crystal_previewer();
  Marn_Generic::SaveSetting("Report_Directory", "S", voq::test::source_path("production/reports"),
                            "", "");
  const std::string a = order("0000000005", 10);
  const std::string p1 = schedule(a, 5, "1");
  const std::string p2 = schedule(a, 5, "2");
  frmOP_Maintenance& f = open();
  f.cboPosicao.SetListIndex(0);
  show_tab(f, 3);
  ASSERT_EQ(f.rptOP_Prog.Records().Count(), 2);
  f.rptOP_Prog.Records().Record(1).Item(0).SetChecked(true);
  host.answer(ui::vbYes);
  f.CommandBars.user_execute(command(f, "Recalcular_OP_Print"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment WHERE prom_print_aux IS NOT"
                   " NULL"),
            "1");
  EXPECT_NE(scalar("SELECT prom_print_aux FROM Production_Order_Moviment WHERE prom_pkey = $1",
                   {db::Value(p2)}),
            "<null>");
  ASSERT_NE(preview(), nullptr);
  EXPECT_EQ(preview()->Caption(), "Custo de Fabricação - PREVIEW");
  preview()->Unload();
  // A second print in the same second (another workstation's, say) gets a stamp of its own.
  f.rptOP_Prog.Records().Record(1).Item(0).SetChecked(false);
  f.rptOP_Prog.Records().Record(0).Item(0).SetChecked(true);
  host.answer(ui::vbYes);
  f.CommandBars.user_execute(command(f, "Recalcular_OP_Print"));
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT prom_print_aux) FROM Production_Order_Moviment"), "2");
  EXPECT_EQ(vb::Left(scalar("SELECT prom_print_aux FROM Production_Order_Moviment WHERE prom_pkey"
                            " = $1",
                            {db::Value(p1)}),
                     14),
            "20032024100000");
  if (preview() != nullptr) preview()->Unload();

  // The pending separations print lists the lines still to separate, whatever is ticked.
  f.CommandBars.user_execute(command(f, "Print_Separacao_Pendente"));
  ASSERT_NE(preview(), nullptr);
  EXPECT_EQ(preview()->Caption(), "Resumo de Separações Pendentes - PREVIEW");
  preview()->Unload();

  conn().execute("UPDATE Production_Order SET pror_classificacao = '5.1'");
  host.answer(
      "Apenas OP iniciais (que não foram geradas a em cascata a partir de uma OP superior) podem "
      "ser desdobradas.",
      ui::vbOK);
  EXPECT_FALSE(f.Gerar_Cascata(a, true, "log"));
}

// Posting from the console is refused without the edit right. With it, the ticked programmings
// are posted without the dialog, at the average cost and the server's moment, each with its
// components' rows in the stock posting's transaction; one with nothing pending is named.
TEST_F(OrderConsoleTest, PostingTheTickedProgrammingsNamesThoseNotPosted) {
  stock_in("MP", kMP, 100, 3);
  const std::string a = work_in_raw_material(order("0000000006", 10));
  const std::string p1 = schedule(a, 5, "1");
  const std::string p2 = schedule(a, 5, "2");
  conn().execute("UPDATE Production_Order_Moviment SET prom_qty_produzido = 5 WHERE prom_pkey = $1",
                 {db::Value(p2)});
  frmOP_Maintenance& f = open();
  f.cboPosicao.SetListIndex(0);
  show_tab(f, 3);
  ASSERT_EQ(f.rptOP_Prog.Records().Count(), 2);
  host.answer("Você não tem Privilégios para Executar esta Operação!", ui::vbOK);
  f.CommandBars.user_execute(command(f, "Baixar"));
  grant();
  for (int i = 0; i < 2; ++i) f.rptOP_Prog.Records().Record(i).Item(0).SetChecked(true);
  host.clear_dialogs();
  host.answer(
      "Confirma baixa das programações marcadas? ATENÇÃO: Programações já baixadas serão "
      "ignoradas.",
      ui::vbYes);
  host.answer(
      "Atenção, das 2 programações selecionadas, 1 programações não puderam ser baixadas: "
      "0000000006",
      ui::vbOK);
  f.CommandBars.user_execute(command(f, "Baixar"));
  EXPECT_EQ(scalar("SELECT trim_scale(prom_qty_produzido) || ' ' || to_char(prom_end__date,"
                   " 'YYYY-MM-DD') FROM Production_Order_Moviment WHERE prom_pkey = $1",
                   {db::Value(p1)}),
            "5 2024-03-20");
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(prhy_saldo_utilizado) || '@' ||"
                   " trim_scale(prhy_custo) || prhy_tipo_valorizacao, ',') FROM"
                   " Production_Order_Moviment_History WHERE prhy_prom_fkey = $1",
                   {db::Value(p1)}),
            "10@3M");
  // The 5 made enter the finished-goods warehouse at 10 × 3 / 5.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(kard_qtde) || '@' || trim_scale(kard_custo) || ' '"
                   " || kard_almx_fkey, ',') FROM Kardex WHERE kard_prod_fkey = 'PA'"),
            "5@6 ALMX-PA");
  EXPECT_EQ(f.rptOP_Prog.Records().Record(0).Item(0).Checked(), false);  // reloaded
}

// The cost recalculation reprices the consumed components at their average cost on the day of
// manufacture, and the product's entry with them, in one transaction for all the programmings:
// a failure in one leaves every other as it was.
TEST_F(OrderConsoleTest, TheCostRecalculationRepricesAllOrNothing) {
  stock_in("MP", kMP, 100, 3);
  const std::string a = work_in_raw_material(order("0000000008", 10));
  schedule(a, 5, "1");
  const std::string p2 = schedule(a, 5, "2");
  grant();
  frmOP_Maintenance& f = open();
  f.cboPosicao.SetListIndex(0);
  show_tab(f, 3);
  ASSERT_EQ(f.rptOP_Prog.Records().Count(), 2);
  const auto tick_all = [&] {
    for (int i = 0; i < 2; ++i) f.rptOP_Prog.Records().Record(i).Item(0).SetChecked(true);
  };
  tick_all();
  host.answer(
      "Confirma baixa das programações marcadas? ATENÇÃO: Programações já baixadas serão "
      "ignoradas.",
      ui::vbYes);
  f.CommandBars.user_execute(command(f, "Baixar"));
  // A purchase entered late, dated before the manufacture: the average becomes 4.5.
  stock_in("MP", kMP, 100, 6);
  const auto costs = [&] {
    return scalar(
               "SELECT string_agg(trim_scale(prhy_custo)::text, ',') FROM"
               " Production_Order_Moviment_History") +
           " " +
           scalar(
               "SELECT string_agg(trim_scale(kard_qtde) || '@' || trim_scale(kard_custo), ',')"
               " FROM Kardex WHERE kard_prod_fkey = 'PA'");
  };
  ASSERT_EQ(costs(), "3,3 5@6,5@6");

  // A product row that cannot be replayed (no quantity) fails the recalculation.
  const auto product_row_qty = [&](const char* qty) {
    conn().execute("UPDATE Kardex SET kard_qtde = " + std::string(qty) +
                       " WHERE kard_prom_fkey = $1 AND kard_prod_fkey = 'PA'",
                   {db::Value(p2)});
  };
  product_row_qty("NULL");
  tick_all();
  ui::CommandBarControl& average = command(f, "Recalcular_OP_Medio");
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);  // the error
  host.answer("O recálculo não foi concluído: nenhum custo foi alterado.", ui::vbOK);
  f.CommandBars.user_execute(average);
  EXPECT_EQ(costs(), "3,3 5@6");  // the row without quantity shows nothing
  product_row_qty("5");
  tick_all();
  host.answer(ui::vbYes);
  host.answer("O processo de recálculo foi concluído.", ui::vbOK);
  f.CommandBars.user_execute(average);
  EXPECT_EQ(costs(), "4.5,4.5 5@9,5@9");
}

// A sub-assembly made by one programming and consumed by the next from the same warehouse: the
// recalculation of both, replays gathered, gives the second the first one's new cost, as
// recalculating them one after the other does.
TEST_F(OrderConsoleTest, ARecalculatedSubAssemblyCostReachesItsConsumer) {
  product("S", 0);
  product("PB", 0);
  sheet("S", {{"MP", 1}});
  sheet("PB", {{"S", 1}});
  stock_in("MP", kMP, 100, 3);
  OrderRequest made = request("S", 5);
  made.sWIP_Almx_Fkey = kMP;
  const std::string a = add(made);
  OrderRequest using_it = request("PB", 5);
  using_it.sMP_Almx_Fkey = kPA;
  using_it.sWIP_Almx_Fkey = kPA;
  using_it.sPA_Almx_Fkey = kWIP;
  const std::string b = add(using_it);
  const std::string pa = schedule(a, 5, "1");
  const std::string pb = schedule(b, 5, "1");
  grant();
  frmOP_Maintenance& f = open();
  ASSERT_TRUE(f.Baixar_Programacao(a, pa, false, true));
  ASSERT_TRUE(f.Baixar_Programacao(b, pb, false, true));
  const auto entry = [&](const char* product) {
    return number("SELECT kard_custo FROM Kardex WHERE kard_prod_fkey = $1 AND kard_tipo = 'E'",
                  {db::Value(std::string(product))});
  };
  ASSERT_EQ(entry("PB"), "3");
  stock_in("MP", kMP, 100, 6);  // late, dated before both: the average becomes 4.5
  // With a programming that produced nothing among them, neither is recalculated.
  const std::string idle = schedule(b, 1, "2");
  EXPECT_EQ(recalculate_costs({pa, idle, pb}, true), std::vector<std::string>{idle});
  EXPECT_EQ(entry("S"), "3");
  EXPECT_EQ(entry("PB"), "3");
  EXPECT_TRUE(recalculate_costs({pa, pb}, true).empty());
  EXPECT_EQ(entry("S"), "4.5");
  EXPECT_EQ(entry("PB"), "4.5");
}

// The commands on the selected order: the manual appointment opens the batch appointments in
// free mode on the order, beside the console; the routing sheet opens on the programming
// registered first; the marks count only on the synthetic and programmings tabs; a cascade
// the user does not confirm makes nothing.
TEST_F(OrderConsoleTest, TheOrderCommandsOpenTheirForms) {
  const std::string a = order("0000000012", 10);
  const std::string later = schedule(a, 4, "2");
  const std::string first = schedule(a, 4, "1");
  conn().execute(
      "UPDATE Production_Order_Moviment SET prom_regi_date = '2024-03-04 08:00' WHERE prom_pkey"
      " = $1",
      {db::Value(first)});
  grant();
  frmOP_Maintenance& f = open();
  show_tab(f, 0);
  ASSERT_EQ(f.rptOP.Records().Count(), 1);
  f.rptOP.SetFocusedRow(&f.rptOP.Rows().Row(0));

  f.CommandBars.user_execute(command(f, "Apontar"));
  ASSERT_NE(Forms().find<frmApontamentos_Lote>(), nullptr);
  frmApontamentos_Lote& lot = *Forms().find<frmApontamentos_Lote>();
  EXPECT_TRUE(lot.Visible());
  EXPECT_EQ(lot.chkLivre.Value(), ui::vbChecked);
  EXPECT_EQ(lot.perOrdemProducao.Code(), "0000000012");
  lot.Unload();

  std::string sheet_of;
  host.on_modal<frmOP_FlowProcess_Sequ>([&](frmOP_FlowProcess_Sequ& d) {
    sheet_of = d.Prom_Pkey();
    d.Hide();
  });
  f.CommandBars.user_execute(command(f, "Ficha_Circulante"));
  EXPECT_EQ(sheet_of, first);
  EXPECT_NE(sheet_of, later);

  f.rptOP.Records().Record(0).Item(0).SetChecked(true);
  EXPECT_TRUE(f.Possui_Marcados());
  f.tabOp.SetTab(1);
  EXPECT_FALSE(f.Possui_Marcados());
  f.tabOp.SetTab(0);

  host.answer(ui::vbNo);
  EXPECT_FALSE(f.Gerar_Cascata(a, false, "log"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order"), "1");
}

// "Programar Produção e Baixar Automaticamente": the programming dialog proposes the balance
// still to programme, and the programming it saves goes to the posting dialog; closing the
// programming dialog posts nothing. A programming posted on another workstation while the
// posting dialog was open is not posted twice, nor are its components' rows rewritten.
TEST_F(OrderConsoleTest, ProgrammingAndPostingFromTheConsole) {
  stock_in("MP", kMP, 100, 3);
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
      " moty_transf_almx) VALUES ('TRE', '901', 'Transf. entrada', 'E', 1, 1),"
      " ('TRS', '902', 'Transf. saída', 'S', 1, 1)");
  const std::string a = work_in_raw_material(order("0000000007", 10));
  schedule(a, 4, "1");
  grant();
  frmOP_Maintenance& f = open();
  show_tab(f, 0);
  ASSERT_EQ(f.rptOP.Records().Count(), 1);
  f.rptOP.SetFocusedRow(&f.rptOP.Rows().Row(0));
  ui::CommandBarControl& both = command(f, "Programar_e_Baixar");

  host.on_modal<frmOP_Moviment>([&](frmOP_Moviment& d) { d.cmdFechar_Click(); });
  f.CommandBars.user_execute(both);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment"), "1");

  host.on_modal<frmOP_Moviment>([&](frmOP_Moviment& d) {
    EXPECT_EQ(d.Qtde_Maxima(), 6);
    EXPECT_EQ(d.txtQtde.Value(), 6);
    EXPECT_EQ(d.txtSequencia.Text(), "5-10/10");
    host.answer("Confirma lançamento?", ui::vbYes);
    d.cmdSalvar_Click();
  });
  std::string shown;
  host.on_modal<frmOP_Moviment_Down_New>([&](frmOP_Moviment_Down_New& d) {
    shown = d.panProgramado.Caption();
    d.optCusto_Medio.SetValue(true);
    d.dtpEnd_Date.SetValue(vb::DateTime::from_parts(2024, 3, 20, 9));
    host.answer("Confirma a baixa da programação selecionada?", ui::vbYes);
    d.cmdSalvar_Click();
    host.answer(
        "Processo fabril concluído com sucesso. Para confirmar saldos e custos do produto acabado "
        "e componentes utilizados, verifique a posição dos mesmos através da Ficha Kardex.",
        ui::vbOK);
  });
  f.CommandBars.user_execute(both);
  EXPECT_EQ(shown, "6.0000");
  EXPECT_EQ(scalar("SELECT trim_scale(prom_qty) || '/' || trim_scale(prom_qty_produzido) FROM"
                   " Production_Order_Moviment ORDER BY prom_regi_date DESC, prom_pkey DESC"
                   " LIMIT 1"),
            "6/6");
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(kard_qtde) || '@' || trim_scale(kard_custo), ',')"
                   " FROM Kardex WHERE kard_prod_fkey = 'PA'"),
            "6@6");

  // The dialog confirmed here, the posting made there first: nothing is written here.
  const std::string p = schedule(a, 0, "1");
  conn().execute("UPDATE Production_Order_Moviment SET prom_qty = 2 WHERE prom_pkey = $1",
                 {db::Value(p)});
  host.on_modal<frmOP_Moviment_Down_New>([&](frmOP_Moviment_Down_New& d) {
    d.optCusto_Medio.SetValue(true);
    d.dtpEnd_Date.SetValue(vb::DateTime::from_parts(2024, 3, 20, 9));
    host.answer("Confirma a baixa da programação selecionada?", ui::vbYes);
    d.cmdSalvar_Click();
    db::Connection there(params());
    there.execute(
        "UPDATE Production_Order_Moviment SET prom_qty_produzido = 2 WHERE prom_pkey ="
        " $1",
        {db::Value(p)});
  });
  EXPECT_FALSE(f.Baixar_Programacao(a, p, true, false));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Kardex WHERE kard_prod_fkey = 'PA'"), "1");
}

// The backlog consult: an order's pending quantity nets production, quality reports of its own
// product and deviations; a product with two actuator values does not break it.
TEST_F(OrderConsoleTest, TheBacklogConsultSetsSalesItemsAgainstTheirOrders) {
  const std::string a = order("0000000009", 100);
  sell("V1", "PV-1", "C1", a);
  const std::string p = schedule(a, 60);
  conn().execute(
      "UPDATE Production_Order_Moviment SET prom_qty_produzido = 60, prom_qty_desvio = 3");
  conn().execute_script(
      "INSERT INTO RQD (rrqd_pkey, rrqd_prod_fkey, rrqd_qtde, rrqd_origem_prom_fkey,"
      " rrqd_registro_ocorrencia) SELECT k, pr, q, prom_pkey, o FROM Production_Order_Moviment,"
      " (VALUES ('R1', 'PA', 5, 0), ('R2', 'MP', 7, 0), ('R3', 'PA', 9, 1)) v(k, pr, q, o);"
      "INSERT INTO Product_Mount_Attributes_Used (pmat_prod_fkey, pmat_patd_fkey, pmat_padv_fkey)"
      " VALUES ('PA', 'DADB2C0B-A776-4274-81FA-224FD5FE025C', 'V-A'), ('PA',"
      " 'DADB2C0B-A776-4274-81FA-224FD5FE025C', 'V-B');"
      "INSERT INTO Product_Attribute_Definition_Values (padv_pkey, padv_patd_fkey, padv_code,"
      " padv_value_name) VALUES ('V-A', 'DADB2C0B-A776-4274-81FA-224FD5FE025C', 'A',"
      " 'Elétrico'), ('V-B', 'DADB2C0B-A776-4274-81FA-224FD5FE025C', 'B', 'Pneumático');");
  (void)p;
  frmOP_Maintenance& f = open();
  show_tab(f, 4);
  f.cboConsulta.SetListIndex(0);
  f.cmdQry_Refresh_Click();
  ASSERT_EQ(f.rptOP_Cons.Records().Count(), 1);
  EXPECT_EQ(cell(f.rptOP_Cons, 0, 16), "38.00");
  EXPECT_EQ(cell(f.rptOP_Cons, 0, 5), "SIM");
  EXPECT_EQ(cell(f.rptOP_Cons, 0, 12), "N/A");
  EXPECT_EQ(cell(f.rptOP_Cons, 0, 13), "Elétrico");
  EXPECT_EQ(f.rptOP_Cons.Records().Record(0).Item(14).Value().to_double(), 40.0);
}

// The appointment consults: 30 + 15 + 15 minutes at 100.00 an hour cost 100.00; the average
// time against a standard, with its drill into the appointments and its route step; the labour
// cost per invoiced unit; the appointment filter narrows the labour-cost consult instead of
// breaking it.
TEST_F(OrderConsoleTest, TheAppointmentConsultsTimeAndCostTheWork) {
  const std::string a = order("0000000010", 10);
  sell("V1", "PV-1", "C1", a);
  const std::string prom = schedule(a, 10);
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_tcpr_fkey,"
      " prmd_ouqu_fkey, prmd_oper_fkey, prmd_prod_fkey, prmd_apon_date, prmd_qtde,"
      " prmd_tempo_producao, prmd_tempo_retrabalho, prmd_tempo_setup, prmd_tempo_producao_padrao)"
      " VALUES ('A1', $1, 'T1', 'E1', 'O1', 'PA', '2024-03-06 10:00', 4, 30, 15, 15, 30)",
      {db::Value(prom)});
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_desc) VALUES ('N1',"
      " '000123', 'ACME');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_qty, fiot_unit_pric)"
      " VALUES ('NI1', 'N1', 4, 50);"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey, fise_seli_fkey,"
      " fise_fiot_fkey) VALUES ('N1', 'V1', 'V1-I', 'NI1');");
  frmOP_Maintenance& f = open();
  f.cboPosicao.SetListIndex(0);
  show_tab(f, 4);
  f.cboConsulta.SetListIndex(1);
  f.cmdQry_Refresh_Click();
  ASSERT_EQ(f.rptOP_Cons.Records().Count(), 1);
  EXPECT_EQ(cell(f.rptOP_Cons, 0, 6), "15.00");
  EXPECT_EQ(cell(f.rptOP_Cons, 0, 7), "-50.00%");
  // "Detalhar" lists that activity's appointments of the product; the filters come back after.
  ui::ReportRow& average = *f.rptOP_Cons.row_of(f.rptOP_Cons.Records().Record(0));
  f.rptOP_Cons.user_click_button(average, *f.rptOP_Cons.Columns().Find(0));
  EXPECT_EQ(f.tabOp.Tab(), 2);
  EXPECT_EQ(f.rptOP_Apon.Records().Count(), 1);
  EXPECT_EQ(f.cboAtividade.ListCount(), 0);
  EXPECT_EQ(f.perProduto.ListCount(), 0);
  EXPECT_TRUE(f.optProd_Fabricado.Value());
  // "Ajustar Tempo" opens the route step of that activity and product.
  conn().execute(
      "INSERT INTO Process_Flow (prfl_pkey, prfl_oper_fkey, prfl_child_prod_fkey) VALUES ('RF1',"
      " 'O1', 'PA')");
  f.tabOp.SetTab(4);
  f.cmdQry_Refresh_Click();
  ui::ReportRow& again = *f.rptOP_Cons.row_of(f.rptOP_Cons.Records().Record(0));
  f.rptOP_Cons.user_click_button(again, *f.rptOP_Cons.Columns().Find(5));
  ASSERT_TRUE(host.running(f.tmrRota));
  bool opened = false;
  host.on_modal<frmCritical_Process_Flow_AddEvent_New>(
      [&](frmCritical_Process_Flow_AddEvent_New& step) {
        opened = true;
        step.Hide();
      });
  host.fire(f.tmrRota);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(host.running(f.tmrRota));
  f.cboConsulta.SetListIndex(2);
  f.dtrPeriodo_Apontamento.SetStartDate(vb::DateTime::from_parts(2024, 3, 6));
  f.dtrPeriodo_Apontamento.SetEndDate(vb::DateTime::from_parts(2024, 3, 6));
  f.cmdQry_Refresh_Click();
  ASSERT_EQ(f.rptOP_Cons.Records().Count(), 1);
  EXPECT_EQ(f.rptOP_Cons.Records().Record(0).Item(8).Value().to_double(), 100.0);
  EXPECT_EQ(f.rptOP_Cons.Records().Record(0).Item(4).Value().to_double(), 10.0);
  EXPECT_EQ(f.rptOP_Cons.Records().Record(0).Item(5).Value().to_double(), 40.0);
  f.dtrPeriodo_Apontamento.SetStartDate(vb::DateTime::from_parts(2024, 3, 7));
  f.dtrPeriodo_Apontamento.SetEndDate(vb::DateTime::from_parts(2024, 3, 7));
  f.cmdQry_Refresh_Click();
  EXPECT_EQ(f.rptOP_Cons.Records().Count(), 0);
  // "Detalhar" takes the order to the appointments tab.
  f.dtrPeriodo_Apontamento.SetStartDate(std::nullopt);
  f.cmdQry_Refresh_Click();
  ui::ReportRow& row = *f.rptOP_Cons.row_of(f.rptOP_Cons.Records().Record(0));
  f.rptOP_Cons.user_click_button(row, *f.rptOP_Cons.Columns().Find(0));
  EXPECT_EQ(f.tabOp.Tab(), 2);
  EXPECT_EQ(f.txtOP.Text(), "0000000010");
  EXPECT_EQ(f.rptOP_Apon.Records().Count(), 1);
}

// The reports dialog: numbers zero-filled and listed once; sales-order numbers of this branch
// only; no report chosen prints nothing.
TEST_F(OrderConsoleTest, TheReportsDialogBuildsItsSelectionFormula) {
  const std::string a = order("0000000012", 1);
  sell("V1", "000000PV-1", "C1", a);
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_site) VALUES"
      " ('V9', '000000PV-1', 'C1', '002')");
  frmOP_Report& r = Forms().get<frmOP_Report>();
  r.Show();
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  r.cmdPrinter_Click();
  r.txtOP.SetText("12");
  r.cmdAddOP_Click();
  r.txtOP.SetText("0000000012");
  host.answer("Item já adicionado.", ui::vbOK);
  r.cmdAddOP_Click();
  EXPECT_EQ(r.cboOP.ListCount(), 1);
  r.dtpInicio.SetValue(std::nullopt);
  r.dtpInicio_Change();
  EXPECT_FALSE(r.dtpFinal.Enabled());
  EXPECT_EQ(r.Build_Selection_Formula(), "({Production_Order.pror_docu_numb} = '0000000012' ) ");
  r.txtPedido.SetText("PV-1");
  r.cmdAddPedido_Click();
  EXPECT_EQ(r.Build_Selection_Formula(),
            "({Production_Order.pror_pkey} = '" + a +
                "' ) AND ({Production_Order.pror_docu_numb} = '0000000012' ) ");
}

// The component need opens for the orders ticked in the synthetic list, and only there.
TEST_F(OrderConsoleTest, TheComponentNeedOpensForTheTickedOrders) {
  grant();
  order("0000000031", 10);
  order("0000000032", 5);
  frmOP_Maintenance& f = open();
  show_tab(f, 0);
  ASSERT_EQ(f.rptOP.Records().Count(), 2);
  for (int i = 0; i < 2; ++i) f.rptOP.Records().Record(i).Item(0).SetChecked(true);
  std::string caption;
  host.on_modal<frmOP_Capacidade_Necessidade>([&](frmOP_Capacidade_Necessidade& d) {
    caption = d.Caption();
    d.cmdFechar.Click();
  });
  f.CommandBars.user_execute(command(f, "Capacidade_Necessidade_Recursiva"));
  EXPECT_EQ(caption.rfind("Resumo de Componentes (Recursivo) - OP: ", 0), 0u);
  EXPECT_NE(caption.find("0000000031"), std::string::npos);
  EXPECT_NE(caption.find("0000000032"), std::string::npos);
  show_tab(f, 1);
  host.answer("Opção disponível apenas na listagem sintética de OP", ui::vbOK);
  f.CommandBars.user_execute(command(f, "Capacidade_Necessidade_Direta"));
}

}  // namespace
}  // namespace production::test
