// The inspection check profiles on the real database: ticks stored at once per agent type,
// activity and result, per cylinder service and per part number, the identification panels
// ticking from them, and two workstations ticking one check at once.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/inspection/profile_store.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/screens/inspection/frmExtin_Perfil_Verificacao.h"

namespace services::inspection::test {
namespace {

// Ticks checks in the profile forms and reads the result back from the tables and through the
// store's own query functions. There is no save step: a tick is written as it is made, under the
// profile chosen in the combo boxes, so these have to be set before the grid has rows to tick. The
// last test calls the store directly from two connections.
class ProfileTest : public InspectionTest {
 protected:
  // Marks check 002 alone for cylinders, which is why the cylinder grids below hold a single row.
  void SetUp() override {
    InspectionTest::SetUp();
    grant_console_rights();
    conn().execute_script(
        "INSERT INTO Extin_Servico_Cilindro (exsrc_id, exsrc_nome) VALUES (1, 'Carga'),"
        " (6, 'Ensaio Hidrostático');"
        "UPDATE Check_List_Verificacoes SET chvr_uso_cilindro = 1 WHERE chvr_pkey = '002'");
  }
  // Goes through the grid's user action instead of setting the record, because the form stores the
  // tick in answer to that action.
  static void tick(ui::ReportControl& grid, int row, bool ticked) {
    grid.user_check(grid.Rows().Row(row), *grid.Columns().Find(0), ticked);
  }
};

TEST_F(ProfileTest, TicksAreStoredPerProfileAndTickTheInspection) {
  Forms().unload<frmExtin_Perfil_Verificacao>();
  frmExtin_Perfil_Verificacao& f = Forms().renew<frmExtin_Perfil_Verificacao>();
  f.Load();
  f.Show();
  f.cboAgente_Extintor.user_select("PÓ QUÍMICO SECO");
  f.cboAtividade.user_select("INSPEÇÃO");
  EXPECT_EQ(f.rptCheck.Records().Count(), 0);  // the result is still to be chosen
  f.cboAprovado.user_select("SIM");
  ASSERT_EQ(f.rptCheck.Records().Count(), 3);
  tick(f.rptCheck, 1, true);  // Manômetro
  tick(f.rptCheck, 2, true);
  tick(f.rptCheck, 2, false);
  // "0011" is check 001 followed by result 1. The check in row 2 was ticked and unticked, so it
  // must have left no row, or a second entry would follow a comma.
  EXPECT_EQ(scalar("SELECT string_agg(expv_chvr_fkey || expv_aprovado, ',') FROM"
                   " Extin_Perfis_Verificacoes"),
            "0011");
  EXPECT_EQ(extinguisher_checks(conn(), "PQS", kOtherActivity, true)[1].ticked, true);
  f.cboAprovado.user_select("NÃO");
  // The result is part of the profile: the tick stored under SIM must not show under NÃO.
  EXPECT_FALSE(f.rptCheck.Records().Record(1).Item(0).Checked());

  f.TabControl1.user_select_tab(1);
  f.cboAgente_Extintor_Cilindros.user_select("GÁS CARBÔNICO");
  f.cboServico_Cilindro.user_select("Carga");
  f.cboAprovado_Cilindro.user_select("SIM");
  ASSERT_EQ(f.rptCheck_Cilindro.Records().Count(), 1);
  tick(f.rptCheck_Cilindro, 0, true);
  // Reads as agent CO2, service 1, result 1 and check 002, joined without separators.
  EXPECT_EQ(scalar("SELECT expvc_tage_fkey || expvc_exsrc_id || expvc_aprovado ||"
                   " expvc_chvr_fkey FROM Extin_Perfis_Verificacoes_Cilindro"),
            "CO211002");

  // A part number's own profile is apart from the service profiles.
  conn().execute(
      "INSERT INTO Extin_Part_Number_Cilindro (epncl_pkey, epncl_fact_fkey,"
      " epncl_codigo) VALUES ('PN', 'F1', 'PN-1')");
  frmOS_Cil_PartNumber_Perfil d;
  d.Load();
  // Hands the dialog the part number whose profile it edits, before it is shown.
  d.VoqLoad("PN");
  d.Show();
  // Check 002 is already ticked for CO2 and Carga, and that tick must not appear here.
  EXPECT_FALSE(d.rptCheck_Cilindro.Records().Record(0).Item(0).Checked());
  tick(d.rptCheck_Cilindro, 0, true);
  EXPECT_EQ(count("Extin_Perfis_Verificacoes_Cilindro WHERE expvc_epncl_fkey = 'PN'"), 1);
  // Only the part number is set, which is enough to select its own profile.
  CylinderProfile pn;
  pn.epncl_pkey = "PN";
  EXPECT_TRUE(cylinder_profile_checks(conn(), pn)[0].ticked);
}

TEST_F(ProfileTest, TwoWorkstationsTickingOneCheckKeepOneRow) {
  // Both ask for the same tick, so neither has to lose; the second must find the first one's row
  // or give way to it without adding another.
  voq::test::run_on_workstations(params(), 2, [](int, db::Connection& c) {
    set_extinguisher_profile(c, "PQS", kOtherActivity, true, "001", true);
  });
  EXPECT_EQ(count("Extin_Perfis_Verificacoes"), 1);
}

}  // namespace
}  // namespace services::inspection::test
