// The hose identification screen on the real database: the top-up of the hose rows (also from
// two workstations at once), the grid's marks, the panel's rules, the saving, the previous
// inspection, the copy from the row above and the console's command.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/inspection/frmOS_Identificacao_Mang.h"

namespace services::inspection::test {
namespace {

// The two products share the start of their bar code, but only MG15 has a nominal length; MGX with
// 0 stands for an item that must not be taken for a hose. Tests add withdrawn quantities and let
// the top-up make the unit rows.
class HoseTest : public InspectionTest {
 protected:
  void SetUp() override {
    InspectionTest::SetUp();
    grant_console_rights();
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_mang_compr_nominal)"
        " VALUES ('MG15', 'MG0015', 'MANGUEIRA 1 1/2 15M', 20),"
        " ('MGX', 'MG0099', 'ESGUICHO', 0)");
  }
  frmOS_Identificacao_Mang& open(const std::string& order) {
    Forms().unload<frmOS_Identificacao_Mang>();
    frmOS_Identificacao_Mang& f = Forms().renew<frmOS_Identificacao_Mang>();
    f.Load();
    f.VoqLoad(order);
    f.Show();
    return f;
  }
  // Selects by position, because the top-up makes the hose rows and the tests do not know their
  // keys beforehand; unit_of reads the key of a shown row when one is needed.
  void select(frmOS_Identificacao_Mang& f, int row) {
    f.rptIdent.user_select(f.rptIdent.Rows().Row(row));
  }
  std::string unit_of(frmOS_Identificacao_Mang& f, int row) {
    return f.rptIdent.Rows()
        .Row(row)
        .Record()
        ->Item(frmOS_Identificacao_Mang::kcOsrs)
        .Value()
        .text_or_empty();
  }
  // Stores only the withdrawn item, without unit rows, so that the top-up has something to add.
  // The quantity is a double because fractions and negative values are tested too.
  void hose_item(const std::string& item, const std::string& order, double qty,
                 const std::string& product = "MG15") {
    conn().execute(
        "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey,"
        " osrt_qtde_retirada) VALUES ($1, $2, $3, $4)",
        {db::Value(item), db::Value(order), db::Value(product), db::Value(qty)});
  }
  long units_of(const std::string& item) {
    return count("OS_Itens_Retirada_Detail WHERE osrs_osrt_fkey = '" + item + "'");
  }
  // A panel that may be saved: type 1, service "E", application "R", final result approved.
  static void ready(frmOS_Identificacao_Mang& f) {
    f.tabPainel.user_select_tab(0);
    f.cboTipoMangueira.user_select("Tipo 1");
    f.cboTipoServico.user_select("Ensaio Hidrostático");
    f.cboAplicacao.user_select("Residencial");
    f.tabPainel.user_select_tab(1);
    f.optAprovado.user_click();
  }
};

// Covers how a quantity becomes a number of rows, that a second run adds nothing and that a
// lowered quantity deletes nothing. An order with no hose quantity ends in a message instead of a
// screen.
TEST_F(HoseTest, TheHoseRowsAreToppedUpToTheWithdrawnQuantities) {
  inspection_order("OS1", "2025-01-15");
  hose_item("H3", "OS1", 3);
  hose_item("H25", "OS1", 2.5);
  hose_item("H15", "OS1", 1.5);
  hose_item("HNEG", "OS1", -1);
  hose_item("NOZZLE", "OS1", 4, "MGX");  // "MG0" but no hose: never topped up
  withdrawn("EXT", "OS1", "PQS4", 1, kOtherActivity);
  // The form is built directly and not shown, as only its Verifica_Mangueiras is under test here.
  frmOS_Identificacao_Mang f;
  f.Load();
  EXPECT_TRUE(f.Verifica_Mangueiras("OS1"));
  EXPECT_EQ(units_of("H3"), 3);
  // Halves go to the even neighbour: 2.5 gives 2 rows and 1.5 also gives 2. Rounding halves up
  // would give 3 here.
  EXPECT_EQ(units_of("H25"), 2);
  EXPECT_EQ(units_of("H15"), 2);
  // A negative quantity adds no rows.
  EXPECT_EQ(units_of("HNEG"), 0);
  EXPECT_EQ(units_of("NOZZLE"), 0);
  // Again: nothing more; a lowered quantity removes nothing.
  conn().execute("UPDATE OS_Itens_Retirada SET osrt_qtde_retirada = 1 WHERE osrt_pkey = 'H3'");
  EXPECT_TRUE(f.Verifica_Mangueiras("OS1"));
  // Three rows of H3, two each of H25 and H15 and the one extinguisher make 8. H3 keeps its three
  // rows although its quantity is now 1.
  EXPECT_EQ(count("OS_Itens_Retirada_Detail"), 8);

  inspection_order("OS2", "2025-01-15");
  hose_item("Z", "OS2", 0);
  host.answer(
      "Não existem mangueiras para identificação nesta OS. Verifique se a Ordem de Retirada das "
      "mesmas foi preenchida corretamente.",
      ui::vbOK);
  open_hose_identification("OS2");  // no screen is shown
  EXPECT_EQ(units_of("Z"), 0);
}

// Each station finds three rows missing when it starts on its own. If both added what they had
// counted, the item would end with six rows instead of three.
TEST_F(HoseTest, TwoWorkstationsOpeningTheHosesAtOnceAddTheMissingRowsOnce) {
  inspection_order("OS1", "2025-01-15");
  hose_item("H3", "OS1", 3);
  voq::test::run_on_workstations(params(), 2,
                                 [](int, db::Connection& c) { top_up_hoses(c, "OS1"); });
  EXPECT_EQ(units_of("H3"), 3);
}

TEST_F(HoseTest, GridMarksFollowTheResultAndTheServiceType) {
  inspection_order("OS1", "2025-01-15");
  hose_item("H", "OS1", 4);
  top_up_hoses(conn(), "OS1");
  // Numbers the four rows by key, as the keys themselves are not known, and gives each its own
  // state. A CASE without ELSE yields NULL, so rows 1 and 2 have no result and rows 3 and 4 no
  // application.
  conn().execute_script(
      "WITH u AS (SELECT osrs_pkey, row_number() OVER (ORDER BY osrs_pkey) n FROM"
      " OS_Itens_Retirada_Detail) UPDATE OS_Itens_Retirada_Detail d SET"
      " osrs_mang_tipo_servico = CASE n WHEN 1 THEN 'I' WHEN 2 THEN 'E' ELSE 'E' END,"
      " osrs_aprovado = CASE n WHEN 3 THEN 1 WHEN 4 THEN 0 END,"
      " osrs_num_patrimonio = 'P' || n, osrs_mang_tipo = CASE n WHEN 3 THEN 3 ELSE 0 END,"
      " osrs_mang_aplicacao = CASE n WHEN 1 THEN 'R' WHEN 2 THEN 'X' END"
      " FROM u WHERE u.osrs_pkey = d.osrs_pkey");
  frmOS_Identificacao_Mang& f = open("OS1");
  // Keyed by the identification, so the expectations do not depend on the order of the grid.
  std::map<std::string, std::string> shown;
  for (ui::ReportRow* row : f.rptIdent.Rows()) {
    const ui::ReportRecord& r = *row->Record();
    shown[r.Item(frmOS_Identificacao_Mang::kcIdentificacao).Value().text_or_empty()] =
        r.Item(frmOS_Identificacao_Mang::kcResultado).Value().text_or_empty() + "|" +
        std::to_string(r.Item(0).Icon()) + "|" +
        r.Item(frmOS_Identificacao_Mang::kcTipo).Value().text_or_empty() + "|" +
        r.Item(frmOS_Identificacao_Mang::kcAplicacao).Value().text_or_empty();
  }
  // An inspected hose needs no result: N/A with icon 0. For a hydrostatic test, a missing result
  // and a rejection both give icon 1, and only an approval gives 0. Type 0 and the unknown
  // application X show as a question mark.
  EXPECT_EQ(shown["P1"], "N/A|0|?|Residencial");
  EXPECT_EQ(shown["P2"], "?|1|?|?");
  EXPECT_EQ(shown["P3"], "Aprovado|0|Tipo 3|?");
  EXPECT_EQ(shown["P4"], "Reprovado|1|?|?");
}

// Follows the panel's own reactions: pressure from the type, both dates from the service, three
// replacements ticked together, and rejection of a hose that is too short.
TEST_F(HoseTest, ThePanelsRulesSetPressureDatesAndRejectAShortHose) {
  inspection_order("OS1", "2025-08-31");
  hose_item("H", "OS1", 1);
  top_up_hoses(conn(), "OS1");
  frmOS_Identificacao_Mang& f = open("OS1");
  select(f, 0);
  struct Pressure {
    const char* type;
    double pressure;
  } pressures[] = {{"Tipo 4", 17}, {"Tipo 3", 18}, {"Tipo 1", 12}};
  for (const Pressure& p : pressures) {
    // The 99 is overwritten by each choice of type, so a value left over from the previous round
    // cannot pass.
    f.txtPressao_Ensaio.user_enter(99);
    f.cboTipoMangueira.user_select(p.type);
    EXPECT_DOUBLE_EQ(f.txtPressao_Ensaio.Value(), p.pressure) << p.type;
  }
  f.cboTipoServico.user_select("Ensaio Hidrostático");
  EXPECT_EQ(f.dtpProximaManutencao.Value(), vb::DateTime::from_parts(2026, 8, 31));
  // Maintenance falls twelve months after the forecast and inspection six. Six months from 31
  // August would be 31 February, so the date drops to the 28th.
  EXPECT_EQ(f.dtpProximaInspecao.Value(), vb::DateTime::from_parts(2026, 2, 28));
  f.tabPainel.user_select_tab(1);
  f.chkAtv_Reempatacao.user_click();
  EXPECT_EQ(
      f.chkAtv_Subst_Anel.Value() + f.chkAtv_Subst_Uniao.Value() + f.chkAtv_Subst_Vedacao.Value(),
      3);
  f.tabPainel.user_select_tab(0);
  // 19.50 of 20 is within 3 %; 19.00 is not, and the notes keep what was typed.
  const std::string short_hose =
      "Atenção! O comprimento informado é mais do que 3% inferior ao comprimento nominal da "
      "mangueira, gerando reprovação da mesma.";
  // The limit is 20 less 3 %, or 19.40: 19.5 passes and 19 does not.
  f.txtCompr_Final.user_enter(19.5);
  f.txtMemo.user_type("ponta gasta");  // leaving the length: within the limit
  EXPECT_FALSE(f.optReprovado.Value());
  // The length is left twice with the same short value. The warning appears both times, but the
  // notes get their prefix once, ahead of the typed text.
  for (int leave = 0; leave < 2; ++leave) {
    f.tabPainel.user_select_tab(0);
    f.txtCompr_Final.user_enter(19);
    host.answer(short_hose, ui::vbOK);
    f.tabPainel.user_select_tab(1);  // the focus leaves the length
  }
  EXPECT_TRUE(f.optReprovado.Value());
  EXPECT_EQ(f.txtMemo.Text(), "CONDENADA CÓDIGO 02 - ponta gasta");
}

// The save stops at the first missing choice, type before service, and a missing final result
// stops it without a message. The second row is used so that showing the unit again cannot be
// confused with falling back to the first.
TEST_F(HoseTest, SaveChecksTheListsWritesThePanelAndShowsTheUnitAgain) {
  inspection_order("OS1", "2025-01-15");
  hose_item("H", "OS1", 2);
  top_up_hoses(conn(), "OS1");
  frmOS_Identificacao_Mang& f = open("OS1");
  select(f, 1);
  const std::string unit = unit_of(f, 1);
  // Written after the panel has loaded, so the panel holds no choice for the marking. The save
  // must then keep the stored A and not clear it.
  unit_column(unit, "osrs_mang_marcacao", db::Value("A"));
  host.answer("Informe o Tipo de Mangueira.", ui::vbOK);
  f.cmdSave_Click();
  f.cboTipoMangueira.user_select("Tipo 2");
  host.answer("Informe o Tipo de Serviço.", ui::vbOK);
  f.cmdSave_Click();
  // No earlier hydrostatic test of an empty identification.
  host.answer("Último ensaio hidrostático não encontrado.", ui::vbOK);
  // Choosing an inspection looks up the last hydrostatic test, which is why the message queued
  // above belongs to this choice and not to a save.
  f.cboTipoServico.user_select("Inspeção");
  f.cboAplicacao.user_select("Indústria/Comércio");
  f.cmdSave_Click();  // no final result: nothing written, nothing said
  EXPECT_EQ(unit_value(unit, "osrs_mang_tipo"), "<null>");
  f.tabPainel.user_select_tab(1);
  // The two not-applicable options count as an answer, so the save goes through, and both results
  // are stored as NULL.
  f.optEnsaio_Aprovado_Reprovado_NA.user_click();
  f.optAprovado_Reprovado_NA.user_click();
  f.user_key(ui::vbKeyF2);
  EXPECT_EQ(unit_value(unit, "osrs_mang_tipo || osrs_mang_tipo_servico || osrs_mang_aplicacao"),
            "2II");
  EXPECT_EQ(unit_value(unit, "osrs_aprovado"), "<null>");
  EXPECT_EQ(unit_value(unit, "osrs_mang_ensaio"), "<null>");
  EXPECT_EQ(unit_value(unit, "osrs_mang_marcacao"), "A");  // no choice: kept
  // The identification left blank is stored as an empty text, while the manufacturer not chosen
  // stays NULL and shows as the dash.
  EXPECT_EQ(unit_value(unit, "osrs_num_patrimonio || '|' || COALESCE(osrs_fact_fkey, '-')"), "|-");
  // No dates of another hose were left in the pickers to be saved with this one.
  EXPECT_EQ(unit_value(unit, "osrs_proxima_manutencao"), "<null>");
  EXPECT_EQ(f.shown_unit(), unit);
  EXPECT_TRUE(f.optAprovado_Reprovado_NA.Value());

  conn().execute("DELETE FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = $1", {db::Value(unit)});
  host.answer("Esta mangueira foi excluída por outro usuário. Nada foi gravado.", ui::vbOK);
  f.cmdSave_Click();
  // After the failed save the grid no longer lists the deleted hose, so one of two rows is left.
  EXPECT_EQ(f.rptIdent.Records().Count(), 1);
}

// Hose M-1 appears in three earlier orders. NEWER must win over OLD by date, and OTHER, though
// later still, belongs to another customer; each has its own type, 2, 3 or 5, so the panel shows
// which was taken.
TEST_F(HoseTest, PreviousInspectionAndTheLastHydrostaticTestAreTheHosesAtTheCustomer) {
  inspection_order("OLD", "2023-01-10", "2023-01-01");
  inspection_order("NEWER", "2024-01-10", "2024-01-01");
  inspection_order("OTHER", "2024-06-10", "2024-06-01", "01000125");
  inspection_order("OS1", "2025-01-15", "2025-01-01");
  for (const char* o : {"OLD", "NEWER", "OTHER", "OS1"}) hose_item(std::string("H-") + o, o, 1);
  for (const char* o : {"OLD", "NEWER", "OTHER", "OS1"}) top_up_hoses(conn(), o);
  conn().execute_script(
      "UPDATE OS_Itens_Retirada_Detail SET osrs_num_patrimonio = 'M-1', osrs_mang_tipo = 2,"
      " osrs_mang_tipo_servico = 'E', osrs_mang_ensaio = 'R', osrs_aprovado = 0,"
      " osrs_proxima_manutencao = '2024-01-10' WHERE osrs_osrt_fkey = 'H-OLD';"
      "UPDATE OS_Itens_Retirada_Detail SET osrs_num_patrimonio = 'M-1', osrs_mang_tipo = 3,"
      " osrs_mang_tipo_servico = 'E', osrs_mang_ensaio = 'A', osrs_aprovado = 1,"
      " osrs_proxima_manutencao = '2025-01-10', osrs_obs_cilindro = 'ok'"
      " WHERE osrs_osrt_fkey = 'H-NEWER';"
      "UPDATE OS_Itens_Retirada_Detail SET osrs_num_patrimonio = 'M-1', osrs_mang_tipo = 5"
      " WHERE osrs_osrt_fkey = 'H-OTHER'");
  frmOS_Identificacao_Mang& f = open("OS1");
  select(f, 0);
  f.txtIdentificacao.user_type("M-1");
  f.cmdBuscar.user_click();
  EXPECT_EQ(f.cboTipoMangueira.Text(), "Tipo 3");
  EXPECT_EQ(f.txtMemo.Text(), "ok");
  EXPECT_TRUE(f.optAprovado.Value());
  EXPECT_TRUE(f.optEnsaio_Aprovado.Value());
  // No stored marking leaves its group without a choice; the service type is chosen again.
  EXPECT_FALSE(f.optMarcacao_Aprovado.Value() || f.optMarcacao_Reprovado.Value());
  EXPECT_EQ(f.cboTipoServico.ListIndex(), -1);
  f.cboTipoServico.user_select("Inspeção");
  EXPECT_EQ(f.dtpProximaManutencao.Value(), vb::DateTime::from_parts(2025, 1, 10));
  // The forecast of 2025-01-15 plus six months would give 2025-07-15. The inspection instead shows
  // the same 2025-01-10 as the maintenance date taken from the last hydrostatic test.
  EXPECT_EQ(f.dtpProximaInspecao.Value(), vb::DateTime::from_parts(2025, 1, 10));
  // The copied approval gives way to not applicable once the service is an inspection.
  EXPECT_TRUE(f.optAprovado_Reprovado_NA.Value());

  f.txtIdentificacao.SetText("M-2");
  host.answer(
      "O patrimônio M-2 não foi encontrado em nenhuma ocorrência anterior para o item MG0015 - "
      "MANGUEIRA 1 1/2 15M",
      ui::vbOK);
  f.cmdBuscar.user_click();
}

// Tries the copy on the first row, where nothing stands above, then on the second with No and with
// Yes. The values land in the panel of the second unit, and its stored row stays untouched until a
// save.
TEST_F(HoseTest, CopyTakesTheRowAboveIntoThePanelWithoutSaving) {
  inspection_order("OS1", "2025-01-15");
  hose_item("H", "OS1", 2);
  top_up_hoses(conn(), "OS1");
  frmOS_Identificacao_Mang& f = open("OS1");
  // Stored after the screen has opened, so these values reach the panel only through a later read.
  unit_column(unit_of(f, 0), "osrs_num_patrimonio", db::Value("M-7"));
  unit_column(unit_of(f, 0), "osrs_mang_tipo", db::Value(4));
  const std::string question =
      "Deseja copiar os dados do registro anterior para cima do registro atual, preenchendo os "
      "campos?";
  select(f, 0);
  // The two answers are used in order: the question comes first even on the top row, and the
  // refusal follows the Yes.
  host.answer(question, ui::vbYes);
  host.answer(
      "O registro selecionado é o primeiro, não havendo registro anterior para ser "
      "copiado.",
      ui::vbOK);
  f.cmdCopiar.user_click();
  select(f, 1);
  const std::string second = f.shown_unit();
  host.answer(question, ui::vbNo);
  f.cmdCopiar.user_click();
  EXPECT_EQ(f.txtIdentificacao.Text(), "");
  host.answer(question, ui::vbYes);
  f.cmdCopiar.user_click();
  EXPECT_EQ(f.txtIdentificacao.Text(), "M-7");
  EXPECT_EQ(f.cboTipoMangueira.Text(), "Tipo 4");
  EXPECT_EQ(f.shown_unit(), second);
  EXPECT_EQ(unit_value(second, "osrs_num_patrimonio"), "<null>");
}

// The console command makes the two missing rows before the grid is read, so the modal screen
// already lists both.
TEST_F(HoseTest, TheConsoleCommandTopsUpAndOpensTheScreen) {
  inspection_order("OS1", "2025-01-15");
  hose_item("H", "OS1", 2);
  int rows = 0;
  host.on_modal<frmOS_Identificacao_Mang>([&](frmOS_Identificacao_Mang& f) {
    rows = f.rptIdent.Records().Count();
    f.cmdFechar.user_click();
  });
  mod_frmOS_Maintenance::console_openers().detail_view("Detalhes_Identificacao_Mang", "OS1");
  EXPECT_EQ(rows, 2);
  // Without a forecast date the rows are made, then the screen closes with its message.
  inspection_order("OS2", "");
  hose_item("H2", "OS2", 1);
  host.answer(
      "A Ordem de Serviço está com o campo Previsão de Atendimento em branco, o que impede o "
      "cálculo de Próxima Manutenção e Próxima Inspeção.",
      ui::vbOK);
  // The command is given in capitals here and still finds its opener, so the lookup does not
  // depend on the case of the name.
  mod_frmOS_Maintenance::console_openers().detail_view("DETALHES_IDENTIFICACAO_MANG", "OS2");
  EXPECT_EQ(units_of("H2"), 1);
}

}  // namespace
}  // namespace services::inspection::test
