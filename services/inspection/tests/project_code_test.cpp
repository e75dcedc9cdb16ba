// The extinguisher project codes on the real database: the console's list and filters, the
// dialog's checks and saving (one code per manufacturer, also without one, also on an edit,
// also from two workstations at once), and a deletion refused while units use the code.
#include <gtest/gtest.h>

#include <mutex>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/inspection/project_code_store.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/screens/inspection/frmOS_Codigo_Projeto.h"

namespace services::inspection::test {
namespace {

// Works the project code console and its dialog through user actions and compares the visible list
// and the stored rows with what is expected. SetUp provides codes with a manufacturer, one without
// and one whose agent type does not exist. in_dialog registers a script that runs when a later
// click on cmdNovo or cmdDetalhes opens the dialog, so it has to be called before that click. The
// race test calls save_project_code directly on two connections.
class ProjectCodeTest : public InspectionTest {
 protected:
  // G1 has a NULL manufacturer and stands for the codes listed under <SEM FABRICANTE>. X1 names an
  // agent type NONE and stays out of the list, so three of the four rows are visible at the start.
  void SetUp() override {
    InspectionTest::SetUp();
    grant_console_rights();
    conn().execute_script(
        "INSERT INTO Extin_Codigo_Projeto (ecpj_pkey, ecpj_fact_fkey, ecpj_cod_projeto,"
        " ecpj_carga_nominal, ecpj_tage_fkey, ecpj_capacidade_extintora,"
        " ecpj_pressao_teste_recip) VALUES"
        " ('K1', 'F1', 'KD-4', '4', 'PQS', '2-A', 25.5), ('G1', NULL, 'GEN', '6', 'CO2', '5-B', 0),"
        " ('R1', 'F2', 'RS-1', '4', 'PQS', '1-A', 0), ('X1', 'F1', 'OLD', '4', 'NONE', '1-A', 0)");
  }
  // Starts from a new form, so the manufacturer filter of an earlier test is not in force.
  frmOS_Codigo_Projeto_Main& console() {
    Forms().unload<frmOS_Codigo_Projeto_Main>();
    frmOS_Codigo_Projeto_Main& f = Forms().renew<frmOS_Codigo_Projeto_Main>();
    f.Load();
    f.Show();
    return f;
  }
  // Gives "manufacturer/code" for the visible rows in their screen order, so that a comparison
  // checks the sorting as well as the filter.
  static std::vector<std::string> listed(frmOS_Codigo_Projeto_Main& f) {
    std::vector<std::string> out;
    for (ui::ReportRow* row : f.rptCodProj.Rows())
      out.push_back(row->Record()->Item(0).Value().text_or_empty() + "/" +
                    row->Record()->Item(1).Value().text_or_empty());
    return out;
  }
  // The dialog, as the console opens it: `fill` types and saves.
  void in_dialog(const std::function<void(frmOS_Codigo_Projeto&)>& fill) {
    // The script is captured by value because it runs only at the later click, when the temporary
    // function object passed to in_dialog no longer exists.
    host.on_modal<frmOS_Codigo_Projeto>([fill](frmOS_Codigo_Projeto& d) {
      fill(d);
      // A script that ends with a refused save leaves the dialog open; it has to be closed here
      // for the modal call to return to the console.
      if (d.Visible()) d.cmdFechar.user_click();
    });
  }
};

TEST_F(ProjectCodeTest, TheConsoleListsTheCodesOfTheFilterWithTheirAgent) {
  frmOS_Codigo_Projeto_Main& f = console();
  // The code whose agent type is gone is not listed.
  EXPECT_EQ(listed(f),
            (std::vector<std::string>{"<SEM FABRICANTE>/GEN", "KIDDE/KD-4", "RESIL/RS-1"}));
  // The pressure 25.5 is shown with two decimals.
  EXPECT_EQ(f.rptCodProj.Rows().Row(1).Record()->Item(4).Caption(), "25.50");
  f.cboFabricante.user_select("<SEM FABRICANTE>");
  EXPECT_EQ(listed(f), (std::vector<std::string>{"<SEM FABRICANTE>/GEN"}));
  f.cboFabricante.user_select("KIDDE");
  EXPECT_EQ(listed(f), (std::vector<std::string>{"KIDDE/KD-4"}));
}

TEST_F(ProjectCodeTest, TheDialogChecksItsFieldsAndRefusesACodeTheManufacturerHas) {
  frmOS_Codigo_Projeto_Main& f = console();
  in_dialog([&](frmOS_Codigo_Projeto& d) {
    // The steps build on each other: each fills one more field and keeps the earlier ones, so the
    // refusal moves on to the next missing field. The first presses save on an empty dialog. The
    // last has everything filled and fails only because KIDDE already has KD-4, which was typed
    // here with blanks around it.
    struct Step {
      std::function<void()> type;
      const char* refusal;
    } steps[] = {
        {[] {}, "Selecione o fabricante primeiro."},
        {[&] { d.cboFabricante.user_select("KIDDE"); }, "Informe o código de projeto."},
        {[&] { d.txtCodigo_Projeto.user_type(" KD-4 "); }, "Informe a carga nominal."},
        {[&] { d.txtCarga_Nominal.user_type("4 kg"); }, "Informe o agente extintor."},
        {[&] { d.cboAgente_Extintor.user_select("PÓ QUÍMICO SECO"); },
         "Informe a capacidade extintora."},
        {[&] { d.txtCapacidade.user_type("2-A:20-B:C"); },
         "Já existe um registro com esse mesmo código de projeto para o mesmo fabricante."},
    };
    for (const Step& s : steps) {
      s.type();
      host.answer(s.refusal, ui::vbOK);
      d.cmdSalvar.user_click();
    }
    // Only the code changes; the other fields still hold what the steps typed, and the save now
    // goes through.
    d.txtCodigo_Projeto.SetText("KD-6");
    d.txtPressao_Teste.user_enter(20.1234);
    d.cmdSalvar.user_click();
  });
  f.cmdNovo.user_click();
  // The nominal load is text and keeps "4 kg" as typed. The pressure 20.1234 is stored as 20.1230,
  // so three decimals survive although the column shows four.
  EXPECT_EQ(scalar("SELECT ecpj_carga_nominal || '|' || ecpj_pressao_teste_recip || '|' ||"
                   " COALESCE(ecpj_nbrt_fkey, '-') FROM Extin_Codigo_Projeto WHERE"
                   " ecpj_cod_projeto = 'KD-6'"),
            "4 kg|20.1230|-");
  EXPECT_EQ(listed(f).size(), 4u);
  // The codes kept without a manufacturer, and an edit, are held to the same rule.
  f.rptCodProj.user_select(f.rptCodProj.Rows().Row(1));  // KD-4
  in_dialog([&](frmOS_Codigo_Projeto& d) {
    EXPECT_EQ(d.txtCapacidade.Text(), "2-A");
    // KD-6 was saved for KIDDE a moment ago, so renaming KD-4 to it has to be refused.
    d.txtCodigo_Projeto.SetText("KD-6");
    host.answer("Já existe um registro com esse mesmo código de projeto para o mesmo fabricante.",
                ui::vbOK);
    d.cmdSalvar.user_click();
    // Moves the record to no manufacturer, where G1 already has GEN. In SQL two NULLs are not
    // equal, so this clash needs handling of its own beyond a plain comparison of the manufacturer
    // keys.
    d.cboFabricante.user_select("<SEM FABRICANTE>");
    d.txtCodigo_Projeto.SetText("GEN");
    host.answer(ui::vbOK);
    d.cmdSalvar.user_click();
  });
  f.cmdDetalhes.user_click();
  // Both saves were refused, so K1 must still carry its first code.
  EXPECT_EQ(scalar("SELECT ecpj_cod_projeto FROM Extin_Codigo_Projeto WHERE ecpj_pkey = 'K1'"),
            "KD-4");
}

TEST_F(ProjectCodeTest, TwoWorkstationsAddingOneCodeForOneManufacturerKeepOne) {
  std::mutex m;
  std::vector<ProjectCodeOutcome> outcomes;
  voq::test::run_on_workstations(params(), 2, [&](int, db::Connection& c) {
    // No key is set, so both workstations add a new record and neither edits the other's.
    ProjectCodeRecord r;
    r.fact_fkey = "F2";
    r.codigo = "RS-9";
    r.carga = "6";
    r.tage_fkey = "PQS";
    r.capacidade = "3-A";
    const ProjectCodeOutcome out = save_project_code(c, r);
    // The lock comes after the save so that the two saves can overlap.
    std::lock_guard lock(m);
    outcomes.push_back(out);
  });
  ASSERT_EQ(outcomes.size(), 2u);
  // Exactly one may succeed: two successes or two refusals both fail here.
  EXPECT_NE(outcomes[0].saved, outcomes[1].saved);
  EXPECT_EQ(count("Extin_Codigo_Projeto WHERE ecpj_cod_projeto = 'RS-9'"), 1);
}

TEST_F(ProjectCodeTest, ACodeUsedByAnIdentifiedUnitIsNotDeleted) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("A", "OS1", "PQS4", 1, kOtherActivity);
  // The reference from unit A-1 to K1 is what makes the code count as used.
  unit_column("A-1", "osrs_ecpj_fkey", db::Value("K1"));
  frmOS_Codigo_Projeto_Main& f = console();
  f.rptCodProj.user_select(f.rptCodProj.Rows().Row(1));  // KD-4
  host.answer("Confirma a exclusão do código de projeto?", ui::vbYes);
  host.answer(
      "Este código de projeto foi utilizado na identificação de equipamentos e não pode "
      "ser excluído.",
      ui::vbOK);
  f.cmdExcluir.user_click();
  EXPECT_EQ(count("Extin_Codigo_Projeto WHERE ecpj_pkey = 'K1'"), 1);
  f.rptCodProj.user_select(f.rptCodProj.Rows().Row(2));  // RS-1, unused
  // Answering No must leave RS-1 in place and selected, since the next click deletes it without
  // selecting it again.
  host.answer(ui::vbNo);
  f.cmdExcluir.user_click();
  host.answer(ui::vbYes);
  f.cmdExcluir.user_click();
  EXPECT_EQ(count("Extin_Codigo_Projeto WHERE ecpj_pkey = 'R1'"), 0);
  // GEN and KD-4 remain visible; X1 is still stored but was never listed.
  EXPECT_EQ(listed(f).size(), 2u);
}

}  // namespace
}  // namespace services::inspection::test
