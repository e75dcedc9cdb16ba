// The cylinder identification screen on the real database: its grid, the panel's loading and
// saving with the functional test and the checks, part numbers and detectors, the console's
// command, and two workstations storing one cylinder number.
#include <gtest/gtest.h>

#include <mutex>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/inspection/frmOS_Identificacao_Cilindro.h"

namespace services::inspection::test {
namespace {

using Screen = frmOS_Identificacao_Cilindro;

// Seeds the catalogue behind the cylinder tests: PN1 carries limits, a standard, detector 7 and a
// check profile, while PN2 holds zeros and NULLs, so choosing one after the other shows what a
// part number fills and what it leaves alone. Detector 7 has two calibrations, which lets a test
// tell the newest from the one stored with a unit.
class CylinderTest : public InspectionTest {
 protected:
  void SetUp() override {
    InspectionTest::SetUp();
    grant_console_rights();
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_tage_fkey,"
        " prod_extin_carga_nominal) VALUES ('FM', 'CILAL0001', 'CILINDRO FM-200 50LB', 'CO2', "
        "22.68);"
        "INSERT INTO Check_List_Verificacoes (chvr_pkey, chvr_desc, chvr_uso_cilindro) VALUES"
        " ('C01', 'Válvula', 1), ('C02', 'Manômetro do cilindro', 1);"
        "INSERT INTO Instrumento_Medicao (insmd_id, insmd_nome, insmd_modelo, insmd_numero_serie)"
        " VALUES (7, 'LEAK', 'LD-3', 'S-77'), (8, 'LEAK 2', '', 'S-88');"
        "INSERT INTO Instrumento_Medicao_Afericoes (insma_insmd_id, insma_data,"
        " insma_certificado_afericao_num, insma_validade) VALUES"
        " (7, '2024-01-10', 'CERT-OLD', '2025-01-10'), (7, '2025-01-10', 'CERT-NEW', '2026-01-10');"
        "INSERT INTO Extin_Part_Number_Cilindro (epncl_pkey, epncl_fact_fkey, epncl_codigo,"
        " epncl_faixa_carregamento_min_lbs, epncl_pressao_trabalho, epncl_pressao_trabalho_un,"
        " epncl_nbrt_fkey, epncl_insmd_id) VALUES"
        " ('PN1', 'F1', 'PN-50', 40, 360, 'BAR', '1', 7), ('PN2', 'F1', 'PN-00', 0, 0, '', NULL,"
        " NULL);"
        "INSERT INTO Extin_Perfis_Verificacoes_Cilindro (expvc_epncl_fkey, expvc_chvr_fkey)"
        " VALUES ('PN1', 'C01')");
  }
  // `units` real cylinder units of the order, keyed item + "-1"...
  void cylinders(const std::string& item, const std::string& order, int units) {
    // The units are withdrawn with an empty activity and then marked as not planned, because the
    // grid leaves out units whose osrs_previsto is 1.
    withdrawn(item, order, "FM", units, "");
    conn().execute(
        "UPDATE OS_Itens_Retirada_Detail SET osrs_previsto = 0 WHERE osrs_osrt_fkey = $1",
        {db::Value(item)});
  }
  // Unloading before renewing gives each call a fresh screen, so no panel state survives from an
  // earlier open. Treat a reference returned by an earlier call as stale.
  Screen& open(const std::string& order) {
    Forms().unload<Screen>();
    Screen& f = Forms().renew<Screen>();
    f.Load();
    f.VoqLoad(order);
    f.Show();
    return f;
  }
  // Finds the row by the unit's key, not by position, as the grid orders its rows by cylinder
  // number. FAIL leaves only this helper: the test itself runs on with whatever was selected
  // before.
  void select(Screen& f, const std::string& unit) {
    for (ui::ReportRow* row : f.rptIdent.Rows())
      if (row->Record()->Item(Screen::kcOsrs).Value().text_or_empty() == unit)
        return (void)f.rptIdent.user_select(*row);
    FAIL() << unit;
  }
};

// Three units are made but two are listed, since C-3 is only planned. C-2 comes first because its
// number 100 sorts before the 200 of C-1, although C-1 has the lower key.
TEST_F(CylinderTest, GridListsTheRealCylindersByNumberWithTheirServices) {
  inspection_order("OS1", "2025-03-10");
  cylinders("C", "OS1", 3);
  unit_column("C-1", "osrs_num_cilindro", db::Value("200"));
  unit_column("C-2", "osrs_num_cilindro", db::Value("100"));
  unit_column("C-2", "osrs_cilin_carga", db::Value(1));
  // A stored 0 is a decision too: C-2 gets icon 0 as a unit with a result, while C-1, whose
  // osrs_aprovado was not set, gets icon 1.
  unit_column("C-2", "osrs_aprovado", db::Value(0));
  unit_column("C-3", "osrs_previsto", db::Value(1));  // planned only
  Screen& f = open("OS1");
  ASSERT_EQ(f.rptIdent.Records().Count(), 2);
  const ui::ReportRecord& first = *f.rptIdent.Rows().Row(0).Record();
  EXPECT_EQ(first.Item(Screen::kcCilindro).Value().text_or_empty(), "100");
  // Joining both cells with a bar checks them at once: the stored osrs_cilin_carga of 1 shows as
  // X, and the painting cell stays empty.
  EXPECT_EQ(first.Item(Screen::kcEnvase).Value().text_or_empty() + "|" +
                first.Item(Screen::kcPintura).Value().text_or_empty(),
            "X|");
  EXPECT_EQ(first.Item(0).Icon(), 0);
  EXPECT_EQ(f.rptIdent.Rows().Row(1).Record()->Item(0).Icon(), 1);
}

// Walks one unit through load, two refused saves, a save with F2, a reload and a save without
// detector. The steps build on each other: the part number needs its manufacturer chosen first,
// and the last save relies on the detector stored by the earlier one.
TEST_F(CylinderTest, SaveWritesTheCylinderItsTestAndChecksAndLoadsThemBack) {
  inspection_order("OS1", "2025-03-10");
  cylinders("C", "OS1", 1);
  unit_column("C-1", "osrs_cil_pressao_envase_un", db::Value("BAR"));
  unit_column("C-1", "osrs_cil_qtde_agente_kg", db::Value(12.345));
  unit_column("C-1", "osrs_cil_mes_ano_ultimo_teste", db::Value("5/2019"));
  Screen& f = open("OS1");
  select(f, "C-1");
  EXPECT_EQ(f.cboPressao_Envase_UN.Text(), "BAR");
  // No unit of measure is stored for the corrected pressure, so the list falls back to PSI, while
  // the stored BAR above is kept.
  EXPECT_EQ(f.cboPressao_Corrigida_UN.Text(), "PSI");
  // The stored 12.345 reaches the field with two decimals as 12.34, not 12.35.
  EXPECT_DOUBLE_EQ(f.txtQtde_Agente_Kg.Value(), 12.34);
  // The text 5/2019 lacks the two-digit month, so it is not split and the year stays empty. The
  // save below writes the padded form 05/2019.
  EXPECT_EQ(f.txtAno_UltimoTeste.Text(), "");
  EXPECT_EQ(ui::selected_key(f.cboAgenteExtintor), "CO2");  // the product's
  EXPECT_EQ(f.panCapacidade.Caption(), "22.68 KG");
  // The answer is queued before the click because the dialog needs its reply while the save is
  // still running.
  host.answer("Selecione a situação do equipamento entre Aprovado ou Não Aprovado primeiro.",
              ui::vbOK);
  f.cmdSave_Click();
  // Not approved satisfies the first check as well as approved would, so the next save gets as far
  // as the missing manufacturer.
  f.optNaoAprovado.user_click();
  host.answer("Selecione o fabricante primeiro.", ui::vbOK);
  f.cmdSave_Click();
  f.cboFabricante.user_select("KIDDE");
  f.cboCodProjeto.user_select("PN-50");
  f.txtNum_Cilindro.user_type("CY-1");
  f.txtMes_UltimoTeste.user_type("5");
  f.txtAno_UltimoTeste.user_type("2019");
  f.tabPainel.user_select_tab(2);
  f.optTeste_Conforme.user_click();
  // The time is picked with 31 seconds and stored as 14:45:00, so the seconds are dropped on
  // saving.
  f.dtpHora_Aprovacao.user_pick(vb::DateTime::from_parts(2025, 6, 15, 14, 45, 31));
  f.cboOperador.SetListIndex(-1);
  f.user_key(ui::vbKeyF2);
  // In PostgreSQL, joining with || gives NULL as soon as one part is NULL, so this single
  // comparison also proves that the four columns were written.
  EXPECT_EQ(unit_value("C-1",
                       "osrs_epncl_fkey || '|' || osrs_num_cilindro || '|' ||"
                       " osrs_cil_mes_ano_ultimo_teste || '|' || osrs_aprovado"),
            "PN1|CY-1|05/2019|0");
  EXPECT_EQ(unit_value("C-1", "osrs_pressao_normal || osrs_cil_pressao_normal_un"), "360.0000BAR");
  // The detector was not chosen by hand: it came with PN-50, and the date stored beside it is that
  // of its newest calibration, 2025-01-10 and not 2024-01-10.
  EXPECT_EQ(unit_value("C-1",
                       "osrs_cil_insmd_id || '|' || osrs_cil_insma_data::date || '|' ||"
                       " osrs_cil_teste_aprovado"),
            "7|2025-01-10|1");
  EXPECT_EQ(unit_value("C-1", "to_char(osrs_cil_teste_data, 'HH24:MI:SS')"), "14:45:00");
  EXPECT_EQ(unit_value("C-1", "osrs_num_patrimonio"), "<null>");
  EXPECT_EQ(unit_answers(conn(), "C-1"), (std::vector<std::string>{"C01"}));
  EXPECT_EQ(f.rptIdent.Records().Record(0).Item(0).Icon(), 0);

  // Loaded again: the part number, its locked fields and the stored calibration.
  f.rptIdent_SelectionChanged();
  EXPECT_EQ(f.cboCodProjeto.Text(), "PN-50");
  EXPECT_EQ(f.panInstrumento_Certificado.Caption(), "CERT-NEW");
  EXPECT_TRUE(f.optTeste_Conforme.Value());
  // Record 1 is C01, the check in the profile of PN1: the list runs by text, so the gauge of C02
  // stands before the valve.
  EXPECT_TRUE(f.rptVerificacoes.Records().Record(1).Item(0).Checked());
  // Without a detector the stored test stays as it was.
  f.tabPainel.user_select_tab(2);
  f.cboInstrumento.SetListIndex(-1);
  f.cmdSave_Click();
  EXPECT_EQ(unit_value("C-1", "osrs_cil_insmd_id"), "7");
}

// PN-50 brings 40 lbs, 360 BAR, a standard and detector 7, and locks the filled fields. Moving to
// PN-00, which has zeros and no standard, must unlock them and clear the tick that came from the
// first profile.
TEST_F(CylinderTest, APartNumberLocksWhatItFillsAndAnotherFreesIt) {
  inspection_order("OS1", "2025-03-10");
  cylinders("C", "OS1", 1);
  Screen& f = open("OS1");
  select(f, "C-1");
  f.cboFabricante.user_select("KIDDE");
  f.cboCodProjeto.user_select("PN-50");
  EXPECT_DOUBLE_EQ(f.txtFaixa_Carregamento_Minima_Lbs.Value(), 40);
  EXPECT_FALSE(f.txtFaixa_Carregamento_Minima_Lbs.Enabled());
  EXPECT_TRUE(f.txtFaixa_Carregamento_Minima_Kg.Enabled());  // 0: left free
  EXPECT_FALSE(f.cboNorma.Enabled());
  EXPECT_EQ(f.cboPressao_Normal_UN.Text(), "BAR");
  EXPECT_EQ(ui::selected_key(f.cboInstrumento), "7");
  EXPECT_EQ(f.panInstrumento_Modelo.Caption(), "LD-3");
  EXPECT_TRUE(f.rptVerificacoes.Records().Record(1).Item(0).Checked());
  f.cboCodProjeto.user_select("PN-00");
  EXPECT_TRUE(f.txtFaixa_Carregamento_Minima_Lbs.Enabled());
  EXPECT_TRUE(f.cboNorma.Enabled());
  EXPECT_FALSE(f.rptVerificacoes.Records().Record(1).Item(0).Checked());
}

// Both units name detector 7, and the stored calibration date decides what is shown: 2024-01-10
// gives CERT-OLD although a newer certificate exists, and 2023-05-05 matches no row and leaves the
// caption empty.
TEST_F(CylinderTest, TheDetectorShowsTheCalibrationTheUnitWasTestedUnder) {
  inspection_order("OS1", "2025-03-10");
  cylinders("C", "OS1", 2);
  unit_column("C-1", "osrs_cil_insmd_id", db::Value(7));
  unit_column("C-1", "osrs_cil_insma_data", db::Value(vb::DateTime::from_parts(2024, 1, 10)));
  unit_column("C-2", "osrs_cil_insmd_id", db::Value(7));
  unit_column("C-2", "osrs_cil_insma_data", db::Value(vb::DateTime::from_parts(2023, 5, 5)));
  Screen& f = open("OS1");
  select(f, "C-1");
  EXPECT_EQ(f.panInstrumento_Certificado.Caption(), "CERT-OLD");
  EXPECT_EQ(f.panInstrumento_Validade.Caption(), "10/01/2025");
  // A calibration no longer registered shows none, not the one shown before.
  select(f, "C-2");
  EXPECT_EQ(f.panInstrumento_Certificado.Caption(), "");
  f.tabPainel.user_select_tab(2);
  f.cboInstrumento.user_select("LEAK 2 |");
  EXPECT_EQ(f.panInstrumento_Serie.Caption(), "S-88");
}

// Both stations store N-5 on different units of one order, and exactly one save may win. The loser
// must leave nothing behind, which the single check row at the end confirms.
TEST_F(CylinderTest, TwoWorkstationsStoringOneCylinderNumberInAnOrderKeepItOnce) {
  inspection_order("OS1", "2025-03-10");
  cylinders("C", "OS1", 2);
  std::mutex m;
  std::vector<SaveOutcome> outcomes;
  voq::test::run_on_workstations(params(), 2, [&](int station, db::Connection& c) {
    Cylinder y;
    y.pkey = station == 0 ? "C-1" : "C-2";
    y.cilindro = "N-5";
    y.aprovado = true;
    const SaveOutcome out = save_cylinder(c, y, {"C01"});
    // The lock guards only the shared vector and is taken after the save has returned. Held around
    // save_cylinder it would put the two saves in a row, and they would never meet in the
    // database.
    std::lock_guard lock(m);
    outcomes.push_back(out);
  });
  // Fatal on purpose, because the lines below index both outcomes.
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_NE(outcomes[0].saved, outcomes[1].saved);
  const SaveOutcome& lost = outcomes[0].saved ? outcomes[1] : outcomes[0];
  EXPECT_EQ(lost.message,
            "Já existe um lançamento nesta mesma OS com este mesmo número de cilindro!");
  EXPECT_EQ(count("OS_Itens_Retirada_Detail_Verificacoes"), 1);
  // A planned unit may carry the number a real one has.
  conn().execute(
      "UPDATE OS_Itens_Retirada_Detail SET osrs_previsto = 1,"
      " osrs_num_cilindro = 'N-5' WHERE osrs_num_cilindro IS NULL");
  // The loser still had a NULL number, so the update above reaches that unit alone. As a planned
  // unit it may take N-5, which makes two rows.
  EXPECT_EQ(count("OS_Itens_Retirada_Detail WHERE osrs_num_cilindro = 'N-5'"), 2);
}

TEST_F(CylinderTest, TheConsoleCommandOpensTheScreenOrSaysThereIsNothing) {
  inspection_order("OS1", "2025-03-10");
  cylinders("C", "OS1", 1);
  inspection_order("OS2", "2025-03-10");
  int rows = 0;
  // The handler runs while the modal screen is open and has to close it, or detail_view would not
  // return to the test.
  host.on_modal<Screen>([&](Screen& f) {
    rows = f.rptIdent.Records().Count();
    f.cmdFechar.user_click();
  });
  mod_frmOS_Maintenance::console_openers().detail_view("Detalhes_Identificacao_Cilindro", "OS1");
  EXPECT_EQ(rows, 1);
  host.answer("Não existe nenhum equipamento separado para identificação.", ui::vbOK);
  mod_frmOS_Maintenance::console_openers().detail_view("Detalhes_Identificacao_Cilindro", "OS2");
  // Removing the cylinder takes its services and checks and lowers the withdrawn quantity.
  conn().execute(
      "INSERT INTO OS_Itens_Retirada_Detail_Servico_Cilindro (ordsc_osrs_fkey,"
      " ordsc_exsrc_id) VALUES ('C-1', 1)");
  Screen& f = open("OS1");
  select(f, "C-1");
  host.answer(ui::vbYes);
  f.cmdExcluir.user_click();
  EXPECT_EQ(count("OS_Itens_Retirada_Detail_Servico_Cilindro"), 0);
  EXPECT_EQ(scalar("SELECT osrt_qtde_retirada::int FROM OS_Itens_Retirada"), "0");
}

// The filled agent is the full weight less the empty one, 22.5 - 10 = 12.5, which agrees with the
// stored quantity and hides the warning. Entering 12 makes them differ, and the comparison runs
// once the focus leaves the field.
TEST_F(CylinderTest, TheAgentFilledIsComparedWithTheAgentQuantity) {
  inspection_order("OS1", "2025-03-10");
  cylinders("C", "OS1", 1);
  unit_column("C-1", "osrs_cil_peso_vazio_conexao", db::Value(10));
  unit_column("C-1", "osrs_cil_peso_cheio_conexao", db::Value(22.5));
  unit_column("C-1", "osrs_cil_qtde_agente_kg", db::Value(12.5));
  Screen& f = open("OS1");
  select(f, "C-1");
  EXPECT_EQ(f.panQtde_Agente_Envazado.Caption(), "12.50");
  EXPECT_FALSE(f.lblMensagem.Visible());
  f.tabPainel.user_select_tab(1);
  f.txtQtde_Agente_Kg.user_enter(12);
  f.txtOrigem_Gas.SetFocus();
  EXPECT_TRUE(f.lblMensagem.Visible());
  EXPECT_EQ(f.lblMensagem.Caption(),
            "Atenção, há divergência entre a Quanidade de Agente (12 Kg) e o campo E - Qtde de "
            "Agente Envazado (12.5 Kg)");
}

// The lookup by N-1 copies the manufacturer, part number, test date and agent quantity from the
// older order's unit. N-2 was never stored, so the second lookup ends in its message.
TEST_F(CylinderTest, ThePreviousInspectionOfTheCylinderFillsThePanel) {
  inspection_order("OLD", "2024-03-10", "2024-03-01");
  inspection_order("OS1", "2025-03-10", "2025-03-01");
  cylinders("O", "OLD", 1);
  cylinders("C", "OS1", 1);
  conn().execute(
      "UPDATE OS_Itens_Retirada_Detail SET osrs_num_cilindro = 'N-1', osrs_fact_fkey = 'F1',"
      " osrs_cil_mes_ano_ultimo_teste = '05/2020', osrs_cil_qtde_agente_kg = 20,"
      " osrs_epncl_fkey = 'PN1', osrs_aprovado = 1 WHERE osrs_pkey = 'O-1'");
  Screen& f = open("OS1");
  select(f, "C-1");
  f.txtNum_Cilindro.user_type("N-1");
  f.cmdBuscar.user_click();
  EXPECT_EQ(ui::selected_key(f.cboFabricante), "F1");
  EXPECT_EQ(f.cboCodProjeto.Text(), "PN-50");
  EXPECT_EQ(f.txtMes_UltimoTeste.Text() + "/" + f.txtAno_UltimoTeste.Text(), "05/2020");
  EXPECT_DOUBLE_EQ(f.txtQtde_Agente_Kg.Value(), 20);
  f.txtNum_Cilindro.SetText("N-2");
  host.answer("Último registro para este produto com esse número de cilindro não foi encontrado!",
              ui::vbOK);
  f.cmdBuscar.user_click();
}

}  // namespace
}  // namespace services::inspection::test
