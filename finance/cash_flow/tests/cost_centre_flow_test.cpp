// The cost-centre cash flow through the headless Host: which payable movements and shares count
// for a centre and the centres below it, the tree's totals and shares, the analytic list behind
// a row, the chart of a node, the payroll rows of the payroll's installation and the drill-down
// to the payable.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/cash_flow/cost_centre_flow_store.h"
#include "finance/cash_flow/tests/cash_flow_fixture.h"
#include "finance/screens/cash_flow/frmFluxoCaixa_Detail.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace finance::test {
namespace {

using cash_flow::frmFluxoCaixa_Detail;
using F = frmFluxoCaixa_Detail;

// Each test starts from the same six payables and a form opened on centre A1, classification 1.1.
// A2 (1.1.2) lies below that centre, while A3 (1.10) and A4 (2) lie outside it, so a change to
// these rows moves the totals expected in nearly every test.
class CostCentreFlowTest : public CashFlowTest {
 public:
  void SetUp() override {
    CashFlowTest::SetUp();
    conn().execute_script(
        "INSERT INTO Account (acco_pkey, acco_code, acco_desc, acco_classificacao) VALUES"
        " ('A1', '11', 'ADMINISTRAÇÃO', '1.1'), ('A2', '112', 'COMPRAS', '1.1.2'),"
        " ('A3', '110', 'FÁBRICA', '1.10'), ('A4', '2', 'VENDAS', '2');"
        "INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_desc) VALUES ('G2', 'TAXAS');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu, cafl_cfgr_fkey)"
        " VALUES ('010010104', '0104', 'TARIFAS', 'D', 'G2')");
    // Only A2's 60 % of P1 is within 1.1: the settlement gives 60 and the reversal takes back 18,
    // leaving 42 for ALUGUEL. The issue movement m3 must stay out of a settled query and is dated
    // in January to show which date an issued query goes by.
    payable("P1", kRent, {{"A2", "60"}, {"A4", "40"}});
    move(1, "m1", "P1", kSettle, "100", day(2024, 3, 5));
    move(1, "m2", "P1", kReverse, "30", day(2024, 3, 6));
    move(1, "m3", "P1", kIssue, "100", day(2024, 1, 2));
    payable("P2", kPower, {{"A1", "50"}, {"A2", "50"}});
    move(1, "m4", "P2", kSettle, "10.005", day(2024, 3, 7));
    payable("P3", kLoose, {{"A3", "100"}});
    move(1, "m5", "P3", kSettle, "50", day(2024, 3, 7));
    payable("P4", kLoose, {{"A1", "100"}});
    move(1, "m6", "P4", kSettle, "30", day(2024, 3, 8));
    payable("P5", kPower, {{"A1", "100"}});
    // P5 loses its supplier so that a query joining suppliers too strictly would drop its 20 from
    // ENERGIA.
    conn().execute("UPDATE Account_ToPay SET topa_dist_fkey = NULL WHERE topa_pkey = 'P5'");
    move(1, "m7", "P5", kSettle, "20", day(2024, 3, 8));
    payable("P6", "010010104", {{"A1", "100"}});
    // A settlement and a reversal of the same amount leave TARIFAS at 0, which keeps a row in the
    // tree and two movements in the analytic list.
    move(1, "m8", "P6", kSettle, "10", day(2024, 3, 9));
    move(1, "m9", "P6", kReverse, "10", day(2024, 3, 9));
    // This runs after the last payable is inserted because it dates them all. The issue date of 1
    // March is what brings m3 into an issued query for March.
    conn().execute(
        "UPDATE Account_ToPay SET topa_prin_date = '2024-03-01', topa_due__date = '2024-03-10'");
  }

  // Adds a payable with its split over cost centres, the percentages being given as text. The
  // share's key is the payable's key followed by the centre's, so a centre may appear only once in
  // a payable's list.
  void payable(const std::string& key, const std::string& account,
               std::initializer_list<std::pair<const char*, const char*>> shares) {
    title(1, key, account);
    for (const auto& [centre, percent] : shares)
      conn().execute(
          "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
          " toac_percent) VALUES ($1::text || $2::text, $1, $2, $3)",
          {db::Value(key), db::Value(centre), db::Value(money(percent))});
  }

  // Opens the form the way its callers see it: Load first, then VoqLoad with the query, then Show.
  // The centre is A1 and the period March 2024 in every call; an empty classification leaves only
  // the centre's key to go by.
  F& load(bool settled = true, const std::string& classification = "1.1") {
    F& f = Forms().renew<F>();
    f.Load();
    f.VoqLoad("A1", classification, day(2024, 3, 1), day(2024, 3, 31), settled);
    f.Show();
    return f;
  }

  // "label total share" of every row of the tree, in display order.
  static std::vector<std::string> tree(F& f) {
    std::vector<std::string> out;
    // The label is read as the stored value, the total and share as captions, so the expected
    // strings also hold the currency and percent formats.
    for (const ui::ReportRow* row : f.rptConsultas.Rows())
      out.push_back(row->Record()->Item(F::kLabel).Value().text_or_empty() + " " +
                    row->Record()->Item(F::kTotal).Caption() + " " +
                    row->Record()->Item(F::kShare).Caption());
    return out;
  }

  // Rows are counted as in tree(): 0 is the centre itself, and groups and accounts follow in
  // display order.
  static void select(F& f, int row) { f.rptConsultas.user_select(f.rptConsultas.Rows().Row(row)); }
};

// A group's share is taken of the centre's total and an account's of its group's: DESPESAS FIXAS
// is 72 of 102, or 70,59 %, and ALUGUEL 42 of 72, or 58,33 %. ENERGIA's 30 joins P2's two halves
// with P5's 20.
TEST_F(CostCentreFlowTest, TheTreeCountsTheSharesOfTheCentreAndThoseBelowIt) {
  F& f = load();
  // 1.10 is no centre below 1.1; an account without group and a payable without supplier
  // count; 10.005 split in two halves counts 10,00; a group that nets 0 shares 0 %.
  EXPECT_EQ(tree(f), (std::vector<std::string>{
                         "CENTRO DE CUSTO: 1.1 - ADMINISTRAÇÃO R$ 102,00 100,00%",
                         "<NÃO AGRUPADO> R$ 30,00 29,41%",
                         "DIVERSAS R$ 30,00 100,00%",
                         "DESPESAS FIXAS R$ 72,00 70,59%",
                         "ALUGUEL R$ 42,00 58,33%",
                         "ENERGIA R$ 30,00 41,67%",
                         "TAXAS R$ 0,00 0,00%",
                         "TARIFAS R$ 0,00 0,00%",
                     }));
  // One entry for everything comes before the three groups. Each entry carries its key at the
  // right end of its text, within the last 100 characters, so the key has to be cut out and
  // trimmed before it is compared.
  ASSERT_EQ(f.cboGrupoFluxo.ListCount(), 4);
  EXPECT_EQ(vb::Trim(vb::Right(f.cboGrupoFluxo.List(0), 100)), "X|X");
  EXPECT_EQ(vb::Trim(vb::Right(f.cboGrupoFluxo.List(2), 100)), "G1|");

  // Issued: issue movements by the title's issue date, whatever their own date.
  EXPECT_EQ(tree(load(false))[2], "ALUGUEL R$ 60,00 100,00%");
  // A centre without classification counts its own shares alone.
  EXPECT_EQ(tree(load(true, ""))[0], "CENTRO DE CUSTO: 1.1 - ADMINISTRAÇÃO R$ 55,00 100,00%");
}

TEST_F(CostCentreFlowTest, TheAnalyticListShowsTheMovementsBehindTheSelectedRow) {
  F& f = load();
  f.tabDados.SetTab(F::kPageAnalytic);
  select(f, 3);  // DESPESAS FIXAS
  // A movement is listed once for each counted share, not once in all: m1, m2 and m7 give one
  // record each, and m4 gives two because both A1 and A2 are within the centre.
  ASSERT_EQ(f.rptAnalitico.Records().Count(), 5);
  EXPECT_EQ(f.rptAnalitico.Columns().Find(F::kDate)->Caption(), "Quitação");
  ASSERT_EQ(f.rptAnalitico.FooterRecords().Count(), 1);
  EXPECT_EQ(f.rptAnalitico.FooterRecords().Record(0).Item(F::kValue).Caption(), "R$ 72,00");
  int reversals = 0, without_supplier = 0;
  for (int i = 0; i < f.rptAnalitico.Records().Count(); ++i) {
    const ui::ReportRecord& r = f.rptAnalitico.Records().Record(i);
    // Reversals are recognised by their negative share. Under this group that is m2 alone, 60 % of
    // 30 taken off; m9 belongs to TAXAS and is not listed here.
    if (r.Item(F::kValue).Value().to_currency() < vb::Currency()) {
      ++reversals;
      EXPECT_TRUE(r.Item(F::kSupplier).Bold());
      EXPECT_EQ(r.Item(F::kSupplier).ForeColor(), ui::RGB(255, 0, 0));
    }
    without_supplier += r.Item(F::kSupplier).Value().text_or_empty().empty();
  }
  EXPECT_EQ(reversals, 1);
  EXPECT_EQ(without_supplier, 1);
  select(f, 4);  // ALUGUEL
  // Both records are A2's shares of P1. The 40 % of A4 is left out of the list just as it is left
  // out of the tree.
  EXPECT_EQ(f.rptAnalitico.Records().Count(), 2);
  select(f, 0);  // the centre: everything counted
  // The five of DESPESAS FIXAS, one of DIVERSAS and two of TARIFAS. Movements that cancel each
  // other are still listed one by one.
  EXPECT_EQ(f.rptAnalitico.Records().Count(), 8);
}

// The list comes in the order of its texts, ignoring case: centre, group, account, then the
// title's and the movement's keys and the centre's key; held against the statement that sorts
// by the texts themselves, over texts and keys that differ in case and a payable without group.
TEST_F(CostCentreFlowTest, TheAnalyticListKeepsTheOrderOfItsCaseInsensitiveTexts) {
  // These texts tie with the fixture's once case is ignored: 'administração' with A1's
  // description, 'aluguel' with ALUGUEL and 'Diversas' with DIVERSAS. A0 has no description, and
  // its NULL sorts last in PostgreSQL although it is shown as an empty text.
  conn().execute_script(
      "INSERT INTO Account (acco_pkey, acco_code, acco_desc, acco_classificacao) VALUES"
      " ('a5', '115', 'administração', '1.1.5'), ('A0', '116', NULL, '1.1.6');"
      "INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_desc) VALUES ('G0', 'aaa');"
      "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu, cafl_cfgr_fkey) VALUES"
      " ('F9', '0109', 'aluguel', 'D', 'G1'), ('F8', '0108', 'Diversas', 'D', 'G0')");
  // Both centres have the same description apart from case, so the two shares of each movement tie
  // down to the last sort key, the centre's own: A1 comes before a5.
  payable("p7", "F9", {{"a5", "30"}, {"A1", "70"}});
  move(1, "M10", "p7", kSettle, "10", day(2024, 3, 4));
  move(1, "m20", "p7", kSettle, "20", day(2024, 3, 4));
  payable("P8", "F9", {{"A0", "100"}});
  move(1, "m3b", "P8", kSettle, "5", day(2024, 3, 4));
  payable("P9", "F8", {{"A2", "100"}});
  move(1, "m11", "P9", kSettle, "7", day(2024, 3, 4));
  // p10 ties with P4 on centre, group and account. Ignoring case it comes first, since 1 sorts
  // before 4; a byte-wise order would put P4 first.
  payable("p10", kLoose, {{"a5", "100"}});
  move(1, "m12", "p10", kSettle, "8", day(2024, 3, 4));

  // The query keeps its default for settled or issued, which has to be settled, as the reference
  // statement below filters on mofi_quit. The two empty arguments of movements() narrow the list
  // to no group and no account.
  cash_flow::CostCentreQuery q;
  q.centre = "A1";
  q.classification = "1.1";
  q.from = day(2024, 3, 1);
  q.to = day(2024, 3, 31);
  std::vector<std::string> listed;
  for (const cash_flow::CentreFlowMovement& m :
       cash_flow::CostCentreFlowStore().movements(q, "", ""))
    listed.push_back(m.centre + "|" + m.group + "|" + m.account + "|" + m.title_key + "|" +
                     m.share.to_string());
  // The expected list is read straight from the tables, with shares kept to four decimals: half of
  // 10.005 is 5.0025. The day after the period's end is the exclusive upper bound, so movements of
  // 31 March would count.
  std::vector<std::string> sorted;
  for (db::Recordset rs = conn().open(
           "SELECT btrim(COALESCE(cc.acco_desc, '')) || '|' || COALESCE(g.cfgr_desc, '<NÃO"
           " AGRUPADO>') || '|' || c.cafl_desc || '|' || t.topa_pkey, CAST(m.pamo_valu *"
           " a.toac_percent / 100.0 AS numeric(19,4)) * CASE WHEN f.mofi_estorno = 1 THEN -1"
           " ELSE 1 END FROM Account_ToPay_Moviment m JOIN Moviment_Finance_Type f ON"
           " m.pamo_mofi_fkey = f.mofi_pkey JOIN Account_ToPay_Account a ON a.toac_topa_fkey ="
           " m.pamo_topa_fkey JOIN Account cc ON a.toac_acco_fkey = cc.acco_pkey JOIN"
           " Account_ToPay t ON m.pamo_topa_fkey = t.topa_pkey JOIN Cash_Flow c ON"
           " t.topa_cafl_fkey = c.cafl_pkey LEFT JOIN Cash_Flow_Group g ON c.cafl_cfgr_fkey ="
           " g.cfgr_pkey WHERE m.pamo_movi_date >= '2024-03-01' AND m.pamo_movi_date <"
           " '2024-04-01' AND f.mofi_quit AND (cc.acco_classificacao = '1.1' OR"
           " cc.acco_classificacao LIKE '1.1.%') ORDER BY lower(cc.acco_desc::text),"
           " lower(COALESCE(g.cfgr_desc, '<NÃO AGRUPADO>')::text), lower(c.cafl_desc::text),"
           " lower(t.topa_pkey::text), lower(m.pamo_pkey::text), lower(cc.acco_pkey::text)");
       !rs.EOF_(); rs.MoveNext())
    sorted.push_back(rs.Fields(0).Value().text_or_empty() + "|" +
                     rs.Fields(1).Value().to_currency().to_string());
  // Without this floor two empty lists would pass as equal. The fixture gives 8 rows and this test
  // adds 7, so 15 are expected at present.
  EXPECT_GE(sorted.size(), 12u);
  EXPECT_EQ(listed, sorted);
}

TEST_F(CostCentreFlowTest, TheChartDrawsTheChildrenOfTheChosenNode) {
  F& f = load();
  ASSERT_EQ(f.tabDados.Tab(), F::kPageChart);
  select(f, 0);
  ASSERT_EQ(f.chartGrafico.SeriesCount(), 1);
  // TAXAS is one of the three points even though its total is 0.
  EXPECT_EQ(f.chartGrafico.Series(0).points.size(), 3u);  // the three groups
  // An account has no children to draw, so the chart shows all accounts of its group and the
  // group's combo box follows the selection to G1.
  select(f, 5);                                           // ENERGIA stands for its group
  EXPECT_EQ(f.cboGrupoFluxo.ListIndex(), 2);
  ASSERT_EQ(f.chartGrafico.Series(0).points.size(), 2u);
  EXPECT_EQ(f.chartGrafico.Series(0).points[0].argument, "ALUGUEL");
  EXPECT_DOUBLE_EQ(f.chartGrafico.Series(0).points[0].value, 42.0);
  EXPECT_NE(f.chartGrafico.Title().find("Grupo Fluxo de Caixa: DESPESAS FIXAS"), std::string::npos);
  // "Pizza" pulls its largest slice out and labels the amounts; "Anel" is the same pie with a
  // hole.
  const auto largest = [&] {
    // The points are read again at each call, because changing the chart type draws the series
    // anew. On a tie the first of the largest points is taken.
    const auto& points = f.chartGrafico.Series(0).points;
    return static_cast<int>(
        std::max_element(points.begin(), points.end(),
                         [](const auto& a, const auto& b) { return a.value < b.value; }) -
        points.begin());
  };
  EXPECT_EQ(f.chartGrafico.Series(0).exploded_point, largest());
  EXPECT_EQ(f.chartGrafico.Series(0).label_format, "Currency");
  EXPECT_EQ(f.chartGrafico.Series(0).hole_percent, 0);
  f.cboTipoGrafico.SetListIndex(1);
  ASSERT_EQ(f.chartGrafico.SeriesCount(), 1);
  EXPECT_EQ(f.chartGrafico.ChartType(), ui::chartPie);
  EXPECT_EQ(f.chartGrafico.Series(0).hole_percent, 60);
  EXPECT_EQ(f.chartGrafico.Series(0).exploded_point, largest());
  f.cboTipoGrafico.SetListIndex(2);  // "Barras": a series a row
  EXPECT_EQ(f.chartGrafico.SeriesCount(), 2);
  EXPECT_EQ(f.chartGrafico.Series(1).name, "ENERGIA");
  EXPECT_EQ(f.chartGrafico.Series(1).label_format, "Currency");
  EXPECT_EQ(f.chartGrafico.ValueAxisFormat(), "Currency");
}

TEST_F(CostCentreFlowTest, ThePayrollOfItsInstallationCountsForTheCentreAndThoseBelowIt) {
  // Only 540 of these amounts count: 500 of event 1 and 40 of event -10. Left out are event 9051
  // despite its flag of 1, event 2, the February row, and employee 8, whose centre 1.10 is not
  // below 1.1.
  conn().execute_script(
      "INSERT INTO Employee (empl_pkey, empl_numero_matricula, empl_acco_fkey) VALUES"
      " ('E1', '7', 'A2'), ('E2', '8', 'A3');"
      "INSERT INTO Eventos_Folha (evflh_id, evflh_descricao, evflh_composicao_salario) VALUES"
      " (1, 'SALÁRIO', 1), (9051, 'LÍQUIDO', 1), (-10, 'FGTS', 0), (2, 'VALE', 0);"
      "INSERT INTO RUVO_Report_Folha (ruvorpf_matricula_id, ruvorpf_ano, ruvorpf_mes,"
      " ruvorpf_codigo_evento, ruvorpf_valor) VALUES (7, 2024, 3, 1, 500), (7, 2024, 3, 9051,"
      " 400), (7, 2024, 3, -10, 40), (7, 2024, 3, 2, 15), (7, 2024, 2, 1, 480), (8, 2024, 3, 1,"
      " 900), (7, 2024, 3, 1, 0)");
  // The same payroll rows add nothing until the session's database name is the one that has a
  // payroll. The name must be set before load(), which is when the tree is built.
  EXPECT_EQ(tree(load())[0], "CENTRO DE CUSTO: 1.1 - ADMINISTRAÇÃO R$ 102,00 100,00%");
  Session().Database = "ruvo";
  const std::vector<std::string> rows = tree(load());
  // 102 from the payables, 40 and 500 make 642, and the shares are taken of that new total: 40 of
  // 642 is 6,23 %. Row 2, not checked here, is the line below the first payroll group.
  EXPECT_EQ(rows[0], "CENTRO DE CUSTO: 1.1 - ADMINISTRAÇÃO R$ 642,00 100,00%");
  EXPECT_EQ(rows[1], "<EVENTOS FGTS> R$ 40,00 6,23%");
  EXPECT_EQ(rows[3], "<EVENTOS FOLHA DE PAGAMENTO> R$ 500,00 77,88%");
}

TEST_F(CostCentreFlowTest, TheConsoleOpensTheFormAndThePayableOpensFromTheList) {
  bool shown = false;
  // The handler must be registered before the form is opened, since it runs while the modal form
  // is up. The flag shown proves that it ran; otherwise the checks inside it would be skipped
  // without a failure.
  host.on_modal<F>([&](F& f) {
    shown = true;
    f.tabDados.SetTab(F::kPageAnalytic);
    select(f, 4);
    f.rptAnalitico.user_select(f.rptAnalitico.Rows().Row(0));
    // Nested in the same way: the payable's handler has to be in place before the click that opens
    // it.
    host.on_modal<frmAccount_ToPay>([](frmAccount_ToPay& p) {
      EXPECT_EQ(p.CurrentKey(), "P1");
      EXPECT_TRUE(p.Updatable());
      p.Unload();
    });
    f.cmdDetalhes_Click();
    // A payable gone meanwhile is said so, not shown empty.
    conn().execute("DELETE FROM Account_ToPay WHERE topa_pkey = 'P1'");
    host.answer(
        "O título a pagar não foi encontrado; ele pode ter sido excluído por outra estação.",
        ui::vbOK);
    // The list still holds P1 from before the deletion, so this second click asks for a key the
    // database no longer has.
    f.cmdDetalhes_Click();
    // Closing the form here ends the modal call, so that show_cost_centre_flow can return to the
    // test.
    f.Unload();
  });
  cash_flow::show_cost_centre_flow("A1", "1.1", day(2024, 3, 1), day(2024, 3, 31), true);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace finance::test
