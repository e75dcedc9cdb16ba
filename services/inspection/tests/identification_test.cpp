// The extinguisher identification screen on the real database: its grid and activation checks,
// the panel's loading and saving, the due dates, the uniqueness of seals and numbers, project
// codes and check-list profiles, the console's command, and two workstations saving at once.
#include <gtest/gtest.h>

#include <mutex>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/inspection/frmOS_Identificacao.h"

namespace services::inspection::test {
namespace {

// Units with this activity need both pressures before a save, and their next test is counted from
// the order's forecast and not from the last test.
constexpr const char* kPressure = "{59DDA85F-B99D-4239-AD3F-93018644FDF7}";
// With this activity the year of the last test is accepted only within limits set by the order's
// registration year.
constexpr const char* kRecent = "{1C439DCA-80E4-4920-B352-6BFE2AD8C9CE}";

// Gives the tests a screen opened for one order, a way to select a unit by its key and a panel
// filled just far enough to be saved. The orders and units come from the base fixture, and each
// test sets the columns it depends on.
class IdentificationTest : public InspectionTest {
 protected:
  void SetUp() override {
    InspectionTest::SetUp();
    grant_console_rights();
  }
  // A new instance is made on each call, so the state of an earlier panel cannot leak into the
  // test. The order is loaded before the window is shown.
  frmOS_Identificacao& open(const std::string& order) {
    Forms().unload<frmOS_Identificacao>();
    frmOS_Identificacao& f = Forms().renew<frmOS_Identificacao>();
    f.Load();
    f.VoqLoad(order);
    f.Show();  // what the user does needs the window on the screen
    return f;
  }
  // Selects the grid row of the unit (its panel loads).
  void select(frmOS_Identificacao& f, const std::string& unit) {
    // Rows without a record are passed over before their key is read. As FAIL returns only from
    // this helper, a missing unit is reported but the test goes on.
    for (ui::ReportRow* row : f.rptIdent.Rows())
      if (row->Record() &&
          row->Record()->Item(frmOS_Identificacao::kcOsrs).Value().text_or_empty() == unit) {
        f.rptIdent.user_select(*row);
        return;
      }
    FAIL() << "no row of " << unit;
  }
  // Brings the panel's page forward: 0 identification, 1 readings, 2 result and checks.
  static void page(frmOS_Identificacao& f, int index) { f.tabPainel.user_select_tab(index); }
  // A panel ready to save: manufacturer KIDDE, approved; the identification page in front.
  void identify(frmOS_Identificacao& f) {
    // The result page has to be in front for the click on the option; the first page is brought
    // back last, so a test can go on typing there at once.
    page(f, 2);
    f.optAprovado.user_click();
    page(f, 0);
    f.cboFabricante.user_select("KIDDE");
  }
};

// Four units are withdrawn and three listed. The grid follows the text of the activity, so both
// units of A stand before the one of B.
TEST_F(IdentificationTest, GridListsUnitsWithActivityInOrderWithTheirResultMarks) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 2, kOtherActivity);
  withdrawn("B", "OS1", "PQS4", 1, kPressure);
  withdrawn("C", "OS1", "CIL6", 1, "");  // no activity: not an extinguisher of this screen
  unit_column("A-1", "osrs_aprovado", db::Value(1));
  // A rejected unit counts as saved: A-2 with 0 gets the same icon as the approved A-1, and only
  // B-1, without a result, is marked 1.
  unit_column("A-2", "osrs_aprovado", db::Value(0));
  frmOS_Identificacao& f = open("OS1");
  ASSERT_EQ(f.rptIdent.Records().Count(), 3);
  std::vector<std::string> order;
  std::vector<int> icons;
  for (ui::ReportRow* row : f.rptIdent.Rows()) {
    order.push_back(row->Record()->Item(frmOS_Identificacao::kcOsrs).Value().text_or_empty());
    icons.push_back(row->Record()->Item(0).Icon());
  }
  // "INSPEÇÃO" sorts before "RECARGA..."; the saved units are green, the new one red.
  EXPECT_EQ(order, (std::vector<std::string>{"A-1", "A-2", "B-1"}));
  EXPECT_EQ(icons, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(
      f.rptIdent.Records().Record(0).Item(frmOS_Identificacao::kcCodigo).Value().text_or_empty(),
      "EX0001");
}

// An empty order key is answered like an order without a forecast, and an order whose units have
// no activity gets the other message. In each case one dialog appears and no screen stays visible.
TEST_F(IdentificationTest, ActivationClosesTheScreenWithoutForecastOrUnits) {
  inspection_order("OS1", "");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  inspection_order("OS2", "2025-03-10");
  withdrawn("C", "OS2", "CIL6", 1, "");
  struct Case {
    std::string order, message;
  } cases[] = {
      {"",
       "A Ordem de Serviço está com o campo Previsão de Atendimento em branco, o que impede o "
       "cálculo de Próximo Teste, Próxima Manutenção e, consequentemente, a identificação dos "
       "extintores."},
      {"OS1",
       "A Ordem de Serviço está com o campo Previsão de Atendimento em branco, o que "
       "impede o cálculo de Próximo Teste, Próxima Manutenção e, consequentemente, a "
       "identificação dos extintores."},
      {"OS2", "Não existe nenhum equipamento separado para identificação."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // Dialogs of the previous case are dropped, or the count of one below would add up over the
    // loop.
    host.clear_dialogs();
    host.answer(c.message, ui::vbOK);
    open_extinguisher_identification(c.order);
    EXPECT_EQ(host.dialogs().size(), 1u);
    // The screen may be gone from the registry or still there but hidden; either counts as closed.
    EXPECT_EQ(Forms().find<frmOS_Identificacao>() == nullptr ||
                  !Forms().find<frmOS_Identificacao>()->Visible(),
              true);
  }
}

TEST_F(IdentificationTest, TheConsoleCommandOpensTheScreenForTheOrder) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  std::string shown_order;
  // Runs while the modal screen is open. It notes the order shown and closes the screen, which
  // lets the console command return.
  host.on_modal<frmOS_Identificacao>([&](frmOS_Identificacao& f) {
    shown_order = f.order_key();
    f.cmdFechar.user_click();
  });
  mod_frmOS_Maintenance::console_openers().detail_view("Detalhes_Identificacao_Equip", "OS1");
  EXPECT_EQ(shown_order, "OS1");
}

// Saves a filled panel and compares the stored columns, then changes a date in the database and
// checks that loading and saving again leave it alone.
TEST_F(IdentificationTest, SaveWritesThePanelAndItsAnswersAndReloadsThem) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  // The product's agent and charge stand in for a unit never saved.
  EXPECT_EQ(ui::selected_key(f.cboAgenteExtintor), "PQS");
  EXPECT_EQ(f.panCapacidade.Caption(), "4.00 KG");
  // No last test is known yet, so the five years are counted from the forecast: 2025 + 5 = 2030.
  EXPECT_EQ(f.panProximoTeste.Caption(), "2030");
  identify(f);
  f.txtNum_Patrimonio.user_type("PAT-9");
  f.txtNum_Cilindro.user_type("C-77");
  f.txtMesFabricacao.user_type("7");
  // The year lies before 2004, so the save does not ask about the missing project code.
  f.txtAnoFabricacao.user_type("2003");
  // The blanks around the seal are cut off before it is stored, as V123 below shows.
  f.txtVivi.user_type(" V123 ");
  f.cboNorma.user_select("NBR 12962");
  page(f, 1);
  f.txtTara_Declarada.user_enter(7.5);
  page(f, 2);
  f.txtMes_Ultimo_Teste.user_type("7");
  f.txtAno_Ultimo_Teste.user_type("2019");
  // Row 1 is the pressure gauge, stored as answer 001, since the checks are listed by text.
  f.rptVerificacoes.user_check(f.rptVerificacoes.Rows().Row(1),
                               *f.rptVerificacoes.Columns().Find(0), true);
  f.cmdSave.user_click();
  EXPECT_EQ(unit_value("A-1", "osrs_mes_ano_fabricacao"), "07/2003");
  EXPECT_EQ(unit_value("A-1", "osrs_ultimo_teste_mes || '/' || osrs_ultimo_teste"), "07/2019");
  // The test year now comes from the last test, 2019 + 5 = 2024, stored as the first of January.
  EXPECT_EQ(unit_value("A-1", "osrs_proximo_teste::date"), "2024-01-01");
  // For this approved unit the next maintenance is the forecast plus one year, 2025-03-10 to
  // 2026-03-10.
  EXPECT_EQ(unit_value("A-1", "osrs_proxima_manutencao::date"), "2026-03-10");
  EXPECT_EQ(unit_value("A-1", "osrs_vivi || '|' || osrs_num_patrimonio || '|' || osrs_fact_fkey"),
            "V123|PAT-9|F1");
  EXPECT_EQ(unit_value("A-1", "osrs_tara"), "7.5000");
  EXPECT_EQ(unit_value("A-1", "osrs_aprovado || '|' || osrs_nbrt_fkey || '|' || osrs_tage_fkey"),
            "1|1|PQS");
  EXPECT_EQ(unit_answers(conn(), "A-1"), (std::vector<std::string>{"001"}));
  EXPECT_EQ(f.rptIdent.Records().Record(0).Item(0).Icon(), 0);

  // A date chosen by hand is loaded again and kept by the next save.
  unit_column("A-1", "osrs_proxima_manutencao", db::Value(vb::DateTime::from_parts(2026, 9, 1)));
  // Reads the unit again so that the panel holds the changed date. The save after it must write
  // 2026-09-01 back and not work out 2026-03-10 anew.
  f.Carregar_Extintor();
  EXPECT_EQ(f.txtMesFabricacao.Text(), "07");
  EXPECT_EQ(f.txtAnoFabricacao.Text(), "2003");
  EXPECT_TRUE(f.optAprovado.Value());
  EXPECT_TRUE(f.rptVerificacoes.Records().Record(1).Item(0).Checked());
  f.cmdSave.user_click();
  EXPECT_EQ(unit_value("A-1", "osrs_proxima_manutencao::date"), "2026-09-01");
}

// The first table checks how a stored text is split into month and year, the second how the fields
// are joined on saving. A text in neither stored shape leaves both fields empty.
TEST_F(IdentificationTest, StoredTextsSplitAndSavedTextsJoinMonthAndYear) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  frmOS_Identificacao& f = open("OS1");
  struct Load {
    const char* stored;
    const char* month;
    const char* year;
  } loads[] = {{"2015", "", "2015"}, {"03/2015", "03", "2015"}, {"3/15", "", ""}};
  for (const Load& l : loads) {
    SCOPED_TRACE(l.stored);
    unit_column("A-1", "osrs_mes_ano_fabricacao", db::Value(l.stored));
    select(f, "A-1");
    // Loaded explicitly, because the row is already selected from the second round on and the new
    // text has to be read from the database.
    f.Carregar_Extintor();
    EXPECT_EQ(f.txtMesFabricacao.Text(), l.month);
    EXPECT_EQ(f.txtAnoFabricacao.Text(), l.year);
  }
  // A lone four-digit year is stored as it is, a one-digit month is dropped along with a year such
  // as 15, and 11 with 1999 becomes 11/1999. The test month is judged by itself: 00, 13 and ab
  // give NULL, 12 is kept.
  struct Save {
    const char* month;
    const char* year;
    const char* test_month;
    const char* stored;
    const char* stored_test_month;
  } saves[] = {{"", "2001", "00", "2001", "<null>"},
               {"7", "15", "13", "", "<null>"},
               {"11", "1999", "ab", "11/1999", "<null>"},
               {"", "", "12", "", "12"}};
  for (const Save& s : saves) {
    SCOPED_TRACE(s.stored);
    // Brings the stored values back before each case, so the fields a case does not set hold no
    // leftovers of the previous one.
    f.Carregar_Extintor();
    identify(f);
    f.txtMesFabricacao.SetText(s.month);
    f.txtAnoFabricacao.SetText(s.year);
    f.txtMes_Ultimo_Teste.SetText(s.test_month);
    f.cmdSave_Click();
    // An unusable manufacturing date is stored as an empty text, whereas an unusable test month
    // becomes NULL.
    EXPECT_EQ(unit_value("A-1", "osrs_mes_ano_fabricacao"), s.stored);
    EXPECT_EQ(unit_value("A-1", "osrs_ultimo_teste_mes"), s.stored_test_month);
  }
}

// The refusals come in a fixed order: pressures, result, manufacturer, then the question about the
// project code. Each step repairs only what was just refused, so the next save reaches the next
// check.
TEST_F(IdentificationTest, SaveRefusesAnIncompletePanelAndSavesNothing) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("P", "OS1", "PQS4", 1, kPressure);
  frmOS_Identificacao& f = open("OS1");
  select(f, "P-1");
  // The pressures of the test activity are required.
  page(f, 1);
  // Zero counts as not filled in, even though the test pressure is given.
  f.txtPressao_Normal.user_enter(0);
  f.txtPressao_Teste.user_enter(20);
  host.answer("O preenchimento da Pressão de Teste e Pressão de Trabalho são obrigatórios.",
              ui::vbOK);
  f.cmdSave_Click();
  f.txtPressao_Normal.user_enter(10);
  page(f, 2);
  host.answer("Selecione a situação do equipamento entre Aprovado ou Não Aprovado primeiro.",
              ui::vbOK);
  f.cmdSave_Click();
  f.optNaoAprovado.user_click();
  host.answer("Selecione o fabricante primeiro.", ui::vbOK);
  f.cmdSave_Click();
  page(f, 0);
  f.cboFabricante.user_select("KIDDE");
  // 2004 is the first year for which a missing project code is questioned. Answering No ends the
  // save with nothing written.
  f.txtAnoFabricacao.SetText("2004");
  host.answer(
      "O ano de fabricação do extintor é >=2004, porém não foi selecionado Código de Projeto. "
      "Confirma essa posição?",
      ui::vbNo);
  f.cmdSave_Click();
  EXPECT_EQ(unit_value("P-1", "osrs_aprovado"), "<null>");
  // F2 saves as the button does; a unit not approved keeps no next maintenance.
  host.answer(ui::vbYes);
  f.user_key(ui::vbKeyF2);
  EXPECT_EQ(unit_value("P-1", "osrs_aprovado"), "0");
  EXPECT_EQ(unit_value("P-1", "osrs_pressao_normal || '|' || osrs_pressao_teste"),
            "10.0000|20.0000");
  // This rejected unit gets no maintenance date, unlike the rejected cylinder in the test of the
  // next test year.
  EXPECT_EQ(unit_value("P-1", "osrs_proxima_manutencao"), "<null>");
}

TEST_F(IdentificationTest, WithoutTheEditRightNothingIsSaved) {
  // The fixture has already granted the full console rights, so they are removed before the
  // narrower grant. With H the screen still opens and the panel can be filled, and the refusal
  // comes at the save.
  conn().execute("DELETE FROM VOQ_Rights");
  grant_console_rights("H");
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  identify(f);
  host.answer("Você não possui permissão para executar esta função.", ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(unit_value("A-1", "osrs_aprovado"), "<null>");
}

// The next test falls five years after the last one, or five years after the forecast if that year
// is missing or unreadable. For the pressure test activity the forecast counts even when a last
// test is given, so P-1 shows 2030 and not 2024.
TEST_F(IdentificationTest, NextTestYearFollowsTheActivityAndTheLastTest) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("P", "OS1", "PQS4", 1, kPressure);
  withdrawn("A", "OS1", "CIL6", 1, kOtherActivity);
  frmOS_Identificacao& f = open("OS1");
  struct Case {
    const char* unit;
    const char* last_test;
    const char* next;
  } cases[] = {{"P-1", "2019", "2030"},  // the test activity counts from the forecast
               {"A-1", "2019", "2024"},
               {"A-1", "", "2030"},
               {"A-1", "20x9", "2030"},
               {"A-1", "2010", "2015"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.last_test);
    select(f, c.unit);
    f.txtAno_Ultimo_Teste.SetText(c.last_test);
    // Called directly, since setting the text moves no focus and so would not start the
    // calculation.
    f.txtAno_Ultimo_Teste_LostFocus();
    EXPECT_EQ(f.panProximoTeste.Caption(), c.next);
  }
  // A cylinder's next maintenance is 1 January of its next test, approved or not.
  f.txtAno_Ultimo_Teste.SetText("2021");
  page(f, 0);
  f.cboFabricante.user_select("KIDDE");
  page(f, 2);
  f.optNaoAprovado.user_click();
  f.cmdSave_Click();
  // The unit was rejected and still gets a date: 2021 + 5 = 2026, on the first of January, the
  // same as its next test.
  EXPECT_EQ(unit_value("A-1", "osrs_proxima_manutencao::date"), "2026-01-01");
  EXPECT_EQ(unit_value("A-1", "osrs_proximo_teste::date"), "2026-01-01");
}

// The order was registered in 2025, so 2025 - 2021 = 4 is accepted, while 2020 with a difference
// of 5 and the later year 2026 are refused. A refused year is cleared, and the next test falls
// back to the forecast, 2025 + 5 = 2030.
TEST_F(IdentificationTest, LastTestYearOfTheRecentTestActivitiesIsBoundByTheRegistration) {
  inspection_order("OS1", "2025-03-10", "2025-02-01");
  withdrawn("R", "OS1", "PQS4", 1, kRecent);
  frmOS_Identificacao& f = open("OS1");
  select(f, "R-1");
  struct Case {
    const char* year;
    const char* message;  // "" when accepted
    const char* next;
    const char* left;
  } cases[] = {{"2025", "", "2030", "2025"},
               {"2021", "", "2026", "2021"},
               {"2026", "Ano inválido (superior ao atual).", "2030", ""},
               {"2020", "Ano inválido (diferença maior ou igual a 5 anos).", "2030", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    f.txtAno_Ultimo_Teste.SetText(c.year);
    // An answer is queued only for cases that expect a message, as the accepted years raise no
    // dialog.
    if (*c.message) host.answer(c.message, ui::vbOK);
    f.txtAno_Ultimo_Teste_LostFocus();
    EXPECT_EQ(f.txtAno_Ultimo_Teste.Text(), c.left);
    EXPECT_EQ(f.panProximoTeste.Caption(), c.next);
  }
}

// A seal must be unique across orders, but cylinder and asset numbers only within their own order.
// So V-9 of OS2 is refused while C-2 of the same unit is accepted.
TEST_F(IdentificationTest, SealsAndNumbersAlreadyUsedAreRefusedAtTheirField) {
  inspection_order("OS1", "2025-03-10");
  inspection_order("OS2", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 2, kOtherActivity);
  withdrawn("B", "OS2", "PQS4", 1, kOtherActivity);
  withdrawn("H", "OS1", "PQS4", 1, "");
  unit_column("A-2", "osrs_num_cilindro", db::Value("C-1"));
  unit_column("A-2", "osrs_num_patrimonio", db::Value("P-1"));
  unit_column("B-1", "osrs_vivi", db::Value("V-9"));
  unit_column("B-1", "osrs_num_cilindro", db::Value("C-2"));
  unit_column("H-1", "osrs_num_patrimonio", db::Value("HOSE-1"));
  // The service type makes H-1 a hose, so its number HOSE-1 may be used again by an extinguisher
  // of the same order.
  unit_column("H-1", "osrs_mang_tipo_servico", db::Value("E"));
  unit_column("A-1", "osrs_vivi", db::Value("V-1"));
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  // Holds each field with its validating method, so one loop can set a text and call the right
  // check directly.
  struct Case {
    ui::TextBox* field;
    void (frmOS_Identificacao::*validate)(bool&);
    const char* value;
    const char* message;  // "" when accepted
  } cases[] = {
      {&f.txtVivi, &frmOS_Identificacao::txtVivi_Validate, "V-9",
       "Este selo já foi utilizado em outro lançamento!"},
      {&f.txtVivi, &frmOS_Identificacao::txtVivi_Validate, "V-1", ""},  // its own seal
      {&f.txtVivi, &frmOS_Identificacao::txtVivi_Validate, "  ", ""},
      {&f.txtNum_Cilindro, &frmOS_Identificacao::txtNum_Cilindro_Validate, "C-1",
       "Já existe um lançamento nesta mesma OS com este mesmo número de cilindro!"},
      {&f.txtNum_Cilindro, &frmOS_Identificacao::txtNum_Cilindro_Validate, "C-2", ""},
      {&f.txtNum_Patrimonio, &frmOS_Identificacao::txtNum_Patrimonio_Validate, "P-1",
       "Já existe um lançamento nesta mesma OS com este mesmo número de patrimônio!"},
      {&f.txtNum_Patrimonio, &frmOS_Identificacao::txtNum_Patrimonio_Validate, "HOSE-1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    c.field->SetText(c.value);
    if (*c.message) host.answer(c.message, ui::vbOK);
    bool cancel = false;
    (f.*c.validate)(cancel);
    // The cancel flag must be set exactly when a message is expected. The refused text stays in
    // the field for the user to correct.
    EXPECT_EQ(cancel, *c.message != '\0');
    EXPECT_EQ(c.field->Text(), c.value);
  }
  // A seal typed in the grid is checked the same way, and an accepted one fills the panel.
  ui::ReportRow& row = f.rptIdent.Rows().Row(1);
  ui::ReportColumn& seal = *f.rptIdent.Columns().Find(frmOS_Identificacao::kcVivi);
  host.answer("Este selo já foi utilizado em outro lançamento!", ui::vbOK);
  EXPECT_FALSE(f.rptIdent.user_edit(row, seal, vb::Variant("V-9")));
  // The typed seal loses its blanks on the way to the panel. It is not stored yet: the unit keeps
  // its NULL until a save.
  f.rptIdent.user_edit(row, seal, vb::Variant(" V-5 "));
  EXPECT_EQ(f.txtVivi.Text(), "V-5");
  EXPECT_EQ(unit_value("A-2", "osrs_vivi"), "<null>");
}

// The unit holds 4 kg of PQS. A code with another agent or charge is refused and the list returns
// to its blank entry; a matching one fills the capacity, pressures and standard and is restored on
// reload.
TEST_F(IdentificationTest, AProjectCodeFillsTheDesignOrIsRefusedWhenItDisagrees) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  conn().execute_script(
      "INSERT INTO Extin_Codigo_Projeto (ecpj_pkey, ecpj_fact_fkey, ecpj_cod_projeto,"
      " ecpj_carga_nominal, ecpj_tage_fkey, ecpj_capacidade_extintora,"
      " ecpj_pressao_normal_carreg, ecpj_pressao_teste_recip, ecpj_nbrt_fkey) VALUES"
      " ('K1', 'F1', 'KD-4', '4 kg', 'PQS', '2-A:20-B:C', 10.5, 25, '1'),"
      " ('K2', 'F1', 'KD-6', '6', 'PQS', '', 0, 0, NULL),"
      " ('G1', NULL, 'GEN-4', '4', 'CO2', '', 0, 0, NULL),"
      " ('R1', 'F2', 'RS-1', '4', 'PQS', '', 0, 0, NULL)");
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  page(f, 0);
  f.cboFabricante.user_select("KIDDE");
  std::vector<std::string> codes;
  for (int i = 0; i < f.cboCodProjeto.ListCount(); ++i) codes.push_back(f.cboCodProjeto.List(i));
  // The list starts with a blank entry, shows the code without a manufacturer with an asterisk and
  // then those of F1. RS-1 belongs to F2 and is left out.
  EXPECT_EQ(codes, (std::vector<std::string>{"", "*GEN-4", "KD-4", "KD-6"}));
  host.answer("Agente Divergente", ui::vbOK);
  f.cboCodProjeto.user_select("*GEN-4");
  EXPECT_EQ(f.cboCodProjeto.ListIndex(), 0);
  host.answer("Carga Nominal Divergente", ui::vbOK);
  f.cboCodProjeto.user_select("KD-6");
  EXPECT_EQ(f.cboCodProjeto.ListIndex(), 0);
  // The charge of this code is stored as 4 kg and still agrees with the product's 4, so the unit
  // in the text does not count as a difference.
  f.cboCodProjeto.user_select("KD-4");
  EXPECT_EQ(f.txtCapacidade.Text(), "2-A:20-B:C");
  EXPECT_DOUBLE_EQ(f.txtPressao_Normal.Value(), 10.5);
  // A pressure supplied by the code, here 25, can no longer be edited.
  EXPECT_TRUE(f.txtPressao_Teste.ReadOnly());
  EXPECT_EQ(ui::selected_key(f.cboNorma), "1");
  page(f, 2);
  f.optAprovado.user_click();
  f.txtAnoFabricacao.SetText("2010");
  f.cmdSave_Click();  // a code chosen: no question
  EXPECT_EQ(unit_value("A-1", "osrs_ecpj_fkey"), "K1");
  f.Carregar_Extintor();
  EXPECT_EQ(f.cboCodProjeto.Text(), "KD-4");
  EXPECT_EQ(f.txtCapacidade.Text(), "2-A:20-B:C");
}

// The profile depends on the agent, the activity and the result: approved ticks 001, not approved
// 002. Before the first save the ticks are set without a question; once answers are stored, a
// change of result asks first.
TEST_F(IdentificationTest, TheProfileTicksTheChecksAndAsksBeforeReplacingStoredAnswers) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  conn().execute(
      "INSERT INTO Extin_Perfis_Verificacoes (expv_tage_fkey, expv_oper_fkey, expv_aprovado,"
      " expv_chvr_fkey) VALUES ('PQS', $1, 1, '001'), ('PQS', $1, 0, '002')",
      {db::Value(kOtherActivity)});
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  // Turns the ticks into a short text, one sign for each check, so the whole list can be compared
  // at once.
  const auto ticked = [&] {
    std::string t;
    for (int r = 0; r < f.rptVerificacoes.Records().Count(); ++r)
      t += f.rptVerificacoes.Records().Record(r).Item(0).Checked() ? "x" : "-";
    return t;  // in the order of the texts: Mangote, Manômetro, Pintura
  };
  EXPECT_EQ(ticked(), "---");
  page(f, 2);
  f.optAprovado.user_click();
  EXPECT_EQ(ticked(), "-x-");
  page(f, 0);
  f.cboFabricante.user_select("KIDDE");
  f.cmdSave_Click();
  page(f, 2);
  EXPECT_EQ(unit_answers(conn(), "A-1"), (std::vector<std::string>{"001"}));
  host.answer(
      "Deseja substituir a definição atual de verificações pela padrão que consta "
      "configurada?",
      ui::vbNo);
  // The answer No keeps the old ticks, although the chosen result has already changed.
  f.optNaoAprovado.user_click();
  EXPECT_EQ(ticked(), "-x-");
  // Each change of result asks again, so going to approved and back needs two answers before the
  // other profile is in place.
  host.answer(ui::vbYes);
  f.optAprovado.user_click();
  host.answer(ui::vbYes);
  f.optNaoAprovado.user_click();
  EXPECT_EQ(ticked(), "--x");
}

// The unit is deleted behind the open screen. Its ticked check must not be stored without its
// unit, and the row keeps icon 1 because nothing was saved.
TEST_F(IdentificationTest, SavingAUnitRemovedMeanwhileSavesNothingAndSaysSo) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  identify(f);
  page(f, 2);
  f.rptVerificacoes.user_check(f.rptVerificacoes.Rows().Row(0),
                               *f.rptVerificacoes.Columns().Find(0), true);
  conn().execute("DELETE FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = 'A-1'");
  host.answer("Este equipamento foi excluído por outro usuário. Nada foi gravado.", ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(count("OS_Itens_Retirada_Detail_Verificacoes"), 0);
  EXPECT_EQ(f.rptIdent.Records().Record(0).Item(0).Icon(), 1);
}

// The two units lie in different orders, so checks confined to one order would not see the clash.
// One save wins, and the other returns the message and leaves neither seal nor answers.
TEST_F(IdentificationTest, TwoWorkstationsStoringOneSealKeepItOnOneUnit) {
  inspection_order("OS1", "2025-03-10");
  inspection_order("OS2", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  withdrawn("B", "OS2", "PQS4", 1, kOtherActivity);
  std::mutex m;
  std::vector<SaveOutcome> outcomes;
  voq::test::run_on_workstations(params(), 2, [&](int station, db::Connection& c) {
    UnitSave save;
    save.unit.pkey = station == 0 ? "A-1" : "B-1";
    save.unit.vivi = "V-77";
    save.unit.aprovado = true;
    save.answers = {"001"};
    const SaveOutcome out = save_extinguisher(c, save);
    // Taken after the save has returned, so it protects the vector without making the two saves
    // wait for each other.
    std::lock_guard lock(m);
    outcomes.push_back(out);
  });
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_NE(outcomes[0].saved, outcomes[1].saved);
  const SaveOutcome& lost = outcomes[0].saved ? outcomes[1] : outcomes[0];
  EXPECT_EQ(lost.message, "Este selo já foi utilizado em outro lançamento!");
  EXPECT_EQ(count("OS_Itens_Retirada_Detail WHERE osrs_vivi = 'V-77'"), 1);
  // The loser's answers were not written either.
  EXPECT_EQ(count("OS_Itens_Retirada_Detail_Verificacoes"), 1);
}

// N-1 shares cylinder number C-1 with units of three earlier orders. MID is the latest one of the
// same customer; OTHERCUST is later but belongs to another, so its date must not be used.
TEST_F(IdentificationTest, WarrantyBaseDateIsCarriedFromTheUnitsLastOtherService) {
  inspection_order("OLD", "2024-05-05", "2024-01-10");
  inspection_order("MID", "2024-09-09", "2024-06-10");
  inspection_order("OTHERCUST", "2024-12-12", "2024-11-10", "01000125");
  inspection_order("NOW", "2025-03-10", "2025-02-01");
  const std::string carried = kActivityWarrantyCarried;
  activity(carried, "GARANTIA");
  withdrawn("O", "OLD", "PQS4", 1, kOtherActivity);
  withdrawn("M", "MID", "PQS4", 1, kOtherActivity);
  withdrawn("X", "OTHERCUST", "PQS4", 1, kOtherActivity);
  withdrawn("N", "NOW", "PQS4", 2, carried);
  withdrawn("Z", "NOW", "PQS4", 1, "");
  for (const char* u : {"O-1", "M-1", "X-1", "N-1"})
    unit_column(u, "osrs_num_cilindro", db::Value("C-1"));
  unit_column("N-2", "osrs_num_cilindro", db::Value("C-2"));
  update_warranty_base(conn(), "NOW", "");
  // The date carried over is the forecast of MID, 2024-09-09, and not its registration on
  // 2024-06-10.
  EXPECT_EQ(unit_value("N-1", "osrs_extin_data_base_garantia::date"), "2024-09-09");
  // C-2 has no earlier service, so the forecast of its own order is used.
  EXPECT_EQ(unit_value("N-2", "osrs_extin_data_base_garantia::date"), "2025-03-10");
  EXPECT_EQ(unit_value("Z-1", "osrs_extin_data_base_garantia"), "<null>");
  // The call for the whole order passed over Z-1, which has no activity. Named by its key, the
  // unit does get a date.
  update_warranty_base(conn(), "", "Z-1");
  EXPECT_EQ(unit_value("Z-1", "osrs_extin_data_base_garantia::date"), "2025-03-10");
}

// Removing a unit deletes its own answers only and takes one from the item's quantity, 3 to 2.
// Answering No to the confirmation changes nothing.
TEST_F(IdentificationTest, RemovingAUnitTakesItsAnswersAndLowersTheWithdrawnQuantity) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 3, kOtherActivity);
  // A-2 gets an answer as well, to show that removing A-1 leaves the answers of its neighbour in
  // place.
  for (const char* u : {"A-1", "A-2"})
    conn().execute(
        "INSERT INTO OS_Itens_Retirada_Detail_Verificacoes (oirv_osrs_fkey, oirv_chvr_fkey)"
        " VALUES ($1, '001')",
        {db::Value(u)});
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  const std::string confirm =
      "Deseja excluir o registro atual da relação?\r\n\r\nATENÇÃO: Esse produto será reduzido "
      "na Ordem de Retirada.";
  host.answer(confirm, ui::vbNo);
  f.cmdExcluir.user_click();
  EXPECT_EQ(count("OS_Itens_Retirada_Detail"), 3);
  host.answer(confirm, ui::vbYes);
  f.cmdExcluir.user_click();
  EXPECT_EQ(f.rptIdent.Records().Count(), 2);
  EXPECT_EQ(count("OS_Itens_Retirada_Detail WHERE osrs_pkey = 'A-1'"), 0);
  EXPECT_EQ(unit_answers(conn(), "A-2"), (std::vector<std::string>{"001"}));
  EXPECT_EQ(count("OS_Itens_Retirada_Detail_Verificacoes"), 1);
  EXPECT_EQ(scalar("SELECT osrt_qtde_retirada::int FROM OS_Itens_Retirada"), "2");
  // The quantity never goes below 0; a unit another workstation removed first changes nothing.
  conn().execute("UPDATE OS_Itens_Retirada SET osrt_qtde_retirada = 0");
  // Removes an existing unit while the quantity is already 0. The second call finds nothing to
  // remove and returns false, and the quantity stays at 0 after both.
  EXPECT_TRUE(remove_unit(conn(), UnitKind::Extinguisher, "A-2", "teste"));
  EXPECT_FALSE(remove_unit(conn(), UnitKind::Extinguisher, "A-2", "teste"));
  EXPECT_EQ(scalar("SELECT osrt_qtde_retirada::int FROM OS_Itens_Retirada"), "0");
}

TEST_F(IdentificationTest, WithoutTheRemovalRightNoUnitIsRemoved) {
  conn().execute("DELETE FROM VOQ_Rights");
  // These rights cover the console and the screen but not removal. The confirmation comes first
  // and the refusal after the Yes, so two answers are queued in that order.
  grant_console_rights("HIE");
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  host.answer(ui::vbYes);
  host.answer("Você não possui permissão para executar esta função.", ui::vbOK);
  f.cmdExcluir.user_click();
  EXPECT_EQ(count("OS_Itens_Retirada_Detail"), 1);
}

// The cases run in sequence and build on one another: the second reading of each pair completes a
// calculation, and later cases change one value to cross a limit.
TEST_F(IdentificationTest, ReadingsDeriveVolumeChargeLossAndDeformationWithTheirWarnings) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  f.tabPainel.user_select_tab(1);
  struct Case {
    ui::NumericEdit* field;
    double value;
    const char* warning;  // "" for none
  } cases[] = {
      {&f.txtPesoCilCheio, 15, ""},
      {&f.txtPesoCilVazio, 5, ""},
      {&f.txtTara_Declarada, 10, ""},
      {&f.txtTara_Aferida, 9.5, ""},
      {&f.txtTara_Aferida, 9, "ATENÇÃO: Perda de Massa superior a 6%"},
      {&f.txtExpTotal, 10, ""},
      {&f.txtExpPerm, 1, ""},
      {&f.txtExpPerm, 2, "ATENÇÃO: Percentual de deformação superior a 10%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field->Name());
    c.field->user_enter(c.value);
    if (*c.warning) host.answer(c.warning, ui::vbOK);
    // Moving the focus away makes the field recalculate, so the warning has to be queued before
    // this step.
    f.txtFaixaTemp.SetFocus();  // the field is left
  }
  EXPECT_DOUBLE_EQ(f.txtVolume.Value(), 10);
  // The volume is the full weight less the empty one, 15 - 5 = 10, and the largest charge comes
  // out at 0.68 of it.
  EXPECT_DOUBLE_EQ(f.txtCapMaxima.Value(), 6.8);
  // This field holds the loss as a weight, 10 - 9 = 1, while the warning judges it as a
  // percentage.
  EXPECT_DOUBLE_EQ(f.txtPerdaMassa.Value(), 1);
  EXPECT_DOUBLE_EQ(f.txtPercDeform.Value(), 20);
}

// Finds the unit by its asset number in the customer's earlier orders and fills the panel from it.
// A rejection there brings a warning but does not stop the copying.
TEST_F(IdentificationTest, ThePreviousInspectionOfTheUnitAtTheCustomerFillsThePanel) {
  inspection_order("OLD", "2023-03-10", "2023-03-01");
  conn().execute("UPDATE OS SET oser_encerramento = '2023-04-02' WHERE oser_pkey = 'OLD'");
  inspection_order("OTHER", "2024-03-10", "2024-03-01", "01000125");
  inspection_order("OS1", "2025-03-10", "2025-03-01");
  withdrawn("O", "OLD", "PQS4", 1, kPressure);
  withdrawn("X", "OTHER", "PQS4", 1, kOtherActivity);
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  // Both earlier units get the same numbers, and then X-1 gets a capacity of its own. If that text
  // appeared in the panel, the later order of the other customer had been taken.
  conn().execute_script(
      "UPDATE OS_Itens_Retirada_Detail SET osrs_num_patrimonio = 'P-9', osrs_num_cilindro = 'C-9',"
      " osrs_fact_fkey = 'F1', osrs_tara = 10, osrs_capacidade_extintora = '2-A',"
      " osrs_mes_ano_fabricacao = '2015', osrs_ultimo_teste = '2018', osrs_aprovado = 0,"
      " osrs_nbrt_fkey = '1' WHERE osrs_pkey IN ('O-1', 'X-1');"
      "UPDATE OS_Itens_Retirada_Detail SET osrs_capacidade_extintora = 'outro cliente'"
      " WHERE osrs_pkey = 'X-1'");
  frmOS_Identificacao& f = open("OS1");
  select(f, "A-1");
  f.tabPainel.user_select_tab(0);
  f.txtNum_Patrimonio.user_type("P-9");
  host.answer(
      "ATENÇÃO! O último registro deste Patrimônio/Cilindro encontra-se marcado como "
      "REPROVADO!",
      ui::vbOK);
  f.cmdBuscar_Patrimonio.user_click();
  EXPECT_EQ(f.txtCapacidade.Text(), "2-A");
  EXPECT_EQ(f.txtAnoFabricacao.Text(), "2015");
  EXPECT_EQ(ui::selected_key(f.cboFabricante), "F1");
  EXPECT_EQ(ui::selected_key(f.cboNorma), "1");
  EXPECT_DOUBLE_EQ(f.txtTara_Declarada.Value(), 10);
  // Tested in its own order: the year that order was closed, then five years on.
  EXPECT_EQ(f.txtAno_Ultimo_Teste.Text(), "2023");
  EXPECT_EQ(f.panProximoTeste.Caption(), "2028");
  f.txtNum_Cilindro.SetText("C-0");
  host.answer("Último registro para este produto com esse número de cilindro não foi encontrado!",
              ui::vbOK);
  f.cmdBuscar_Cilindro.user_click();
}

}  // namespace
}  // namespace services::inspection::test
