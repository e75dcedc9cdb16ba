// The cylinder part numbers on the real database: the console's list, the dialog's checks and
// saving (one code per manufacturer, also from two workstations at once), and a deletion that
// takes the check profile along and is refused while cylinders use the part number.
#include <gtest/gtest.h>

#include <mutex>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "services/inspection/part_number_store.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/screens/inspection/frmOS_Cil_PartNumber.h"

namespace services::inspection::test {
namespace {

// Drives the part number console and its dialog as a user would, then reads the tables to see what
// was stored. SetUp leaves two part numbers of different manufacturers, each with one profile row,
// and console() opens a fresh list over them. A modal dialog runs inside the click that opens it,
// so its script has to be registered before that click, and the answer to a message before the
// action that raises it. The race test leaves the forms out and calls save_part_number on two
// connections.
class PartNumberTest : public InspectionTest {
 protected:
  // P1 goes in first but belongs to F2 (RESIL), and P2 to F1, so a list in insertion order would
  // fail the first test. P2 also covers a part number with pressure 0 and no instrument.
  void SetUp() override {
    InspectionTest::SetUp();
    grant_console_rights();
    conn().execute_script(
        "INSERT INTO Instrumento_Medicao (insmd_id, insmd_nome, insmd_modelo) VALUES"
        " (7, 'LEAK', 'LD-3');"
        "INSERT INTO Extin_Part_Number_Cilindro (epncl_pkey, epncl_fact_fkey, epncl_codigo,"
        " epncl_pressao_trabalho, epncl_pressao_trabalho_un, epncl_insmd_id) VALUES"
        " ('P1', 'F2', 'RS-50', 360.126, 'BAR', 7), ('P2', 'F1', 'KD-10', 0, 'PSI', NULL);"
        "INSERT INTO Check_List_Verificacoes (chvr_pkey, chvr_desc) VALUES ('C01', 'Válvula');"
        "INSERT INTO Extin_Perfis_Verificacoes_Cilindro (expvc_epncl_fkey, expvc_chvr_fkey)"
        " VALUES ('P1', 'C01'), ('P2', 'C01')");
  }
  // Unloads whatever instance the registry still holds, so that a filter or selection made earlier
  // cannot carry over into this list.
  frmOS_Cil_PartNumber_Main& console() {
    Forms().unload<frmOS_Cil_PartNumber_Main>();
    frmOS_Cil_PartNumber_Main& f = Forms().renew<frmOS_Cil_PartNumber_Main>();
    f.Load();
    f.Show();
    return f;
  }
};

TEST_F(PartNumberTest, TheConsoleListsByManufacturerAndTheDialogSavesANewPartNumber) {
  frmOS_Cil_PartNumber_Main& f = console();
  ASSERT_EQ(f.rptPartNumber.Records().Count(), 2);
  const ui::ReportRecord& first = *f.rptPartNumber.Rows().Row(0).Record();
  EXPECT_EQ(first.Item(1).Value().text_or_empty(), "KD-10");
  const ui::ReportRecord& second = *f.rptPartNumber.Rows().Row(1).Record();
  // The stored 360.126 is expected as 360.12: the third decimal is dropped, not rounded up to
  // 360.13.
  EXPECT_EQ(second.Item(6).Caption() + " " + second.Item(7).Value().text_or_empty() + " " +
                second.Item(10).Value().text_or_empty(),
            "360.12 BAR LEAK");
  f.cboFabricante.user_select("RESIL");
  EXPECT_EQ(f.rptPartNumber.Records().Count(), 1);

  host.on_modal<frmOS_Cil_PartNumber>([&](frmOS_Cil_PartNumber& d) {
    host.answer("Selecione o fabricante primeiro.", ui::vbOK);
    d.cmdSalvar.user_click();
    d.cboFabricante.user_select("RESIL");
    // Three blanks have to count as no code at all.
    d.txtPart_Number.user_type("   ");
    host.answer("Informe o part number.", ui::vbOK);
    d.cmdSalvar.user_click();
    // The blanks around the code must not hide the clash with RESIL's stored RS-50, so the
    // comparison needs the trimmed text.
    d.txtPart_Number.SetText(" RS-50 ");
    host.answer(
        "Já existe um registro com esse mesmo código de partnumber para o mesmo "
        "fabricante.",
        ui::vbOK);
    d.cmdSalvar.user_click();
    d.txtPart_Number.SetText("RS-80");
    d.cboInstrumento.user_select("LEAK | LD-3");
    d.txtPressao_Teste.user_enter(450);
    d.cboPressao_Teste_UN.user_select("BAR");
    d.cmdSalvar.user_click();
  });
  f.cmdNovo.user_click();
  // PSI was not chosen in the script, so it is the unit the dialog starts with. No standard was
  // chosen either and the column stays NULL; without COALESCE that NULL would turn the whole
  // joined string into NULL.
  EXPECT_EQ(scalar("SELECT epncl_fact_fkey || '|' || epncl_insmd_id || '|' || epncl_pressao_ensaio"
                   " || epncl_pressao_ensaio_un || '|' || epncl_pressao_envase_un || '|' ||"
                   " COALESCE(epncl_nbrt_fkey, '-') FROM Extin_Part_Number_Cilindro WHERE"
                   " epncl_codigo = 'RS-80'"),
            "F2|7|450.0000BAR|PSI|-");
  EXPECT_EQ(f.rptPartNumber.Records().Count(), 2);  // the filter RESIL, reloaded

  // An existing one shows what it stores and keeps its own code on a save.
  f.rptPartNumber.user_select(f.rptPartNumber.Rows().Row(0));
  host.on_modal<frmOS_Cil_PartNumber>([&](frmOS_Cil_PartNumber& d) {
    EXPECT_EQ(d.cboPressao_Normal_UN.Text(), "BAR");
    EXPECT_DOUBLE_EQ(d.txtPressao_Normal.Value(), 360.12);
    EXPECT_EQ(ui::selected_key(d.cboInstrumento), "7");
    // Nothing was changed, so the duplicate check has to leave out the record being edited;
    // otherwise RS-50 would clash with itself.
    d.cmdSalvar.user_click();
  });
  f.cmdDetalhes.user_click();
  EXPECT_EQ(count("Extin_Part_Number_Cilindro WHERE epncl_codigo = 'RS-50'"), 1);
}

TEST_F(PartNumberTest, TwoWorkstationsAddingOnePartNumberKeepOne) {
  std::mutex m;
  std::vector<PartNumberOutcome> outcomes;
  voq::test::run_on_workstations(params(), 2, [&](int, db::Connection& c) {
    PartNumberRecord r;
    r.fact_fkey = "F1";
    r.codigo = "KD-99";
    const PartNumberOutcome out = save_part_number(c, r);
    // Taken after the save: the mutex guards the vector only, and locking earlier would make the
    // two saves run one after the other.
    std::lock_guard lock(m);
    outcomes.push_back(out);
  });
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_NE(outcomes[0].saved, outcomes[1].saved);
  EXPECT_EQ(count("Extin_Part_Number_Cilindro WHERE epncl_codigo = 'KD-99'"), 1);
}

TEST_F(PartNumberTest, APartNumberInUseIsKeptAndAnUnusedOneGoesWithItsProfile) {
  inspection_order("OS1", "2025-03-10");
  withdrawn("C", "OS1", "CIL6", 1, "");
  // Points unit C-1 of the withdrawn item at P1; this reference is what blocks the deletion below.
  unit_column("C-1", "osrs_epncl_fkey", db::Value("P1"));
  frmOS_Cil_PartNumber_Main& f = console();
  f.rptPartNumber.user_select(f.rptPartNumber.Rows().Row(1));  // RS-50, used
  // One click raises two messages, the confirmation and then the refusal, so both answers are
  // queued first.
  host.answer("Confirma a exclusão do part number?", ui::vbYes);
  host.answer(
      "Este part number foi utilizado na identificação de cilindros e não pode ser "
      "excluído.",
      ui::vbOK);
  f.cmdExcluir.user_click();
  f.rptPartNumber.user_select(f.rptPartNumber.Rows().Row(0));  // KD-10, unused
  host.answer(ui::vbYes);
  f.cmdExcluir.user_click();
  EXPECT_EQ(scalar("SELECT string_agg(epncl_pkey, ',') FROM Extin_Part_Number_Cilindro"), "P1");
  // P2's profile row has to go with P2, while P1 keeps its own because its deletion was refused.
  EXPECT_EQ(scalar("SELECT string_agg(expvc_epncl_fkey, ',') FROM"
                   " Extin_Perfis_Verificacoes_Cilindro"),
            "P1");
}

}  // namespace
}  // namespace services::inspection::test
