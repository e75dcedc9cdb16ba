// The service order types and statuses registers on the real database: codes zero-filled, the
// suggested text, the status's settings written and shown again (NULL for every "ignore" and
// "every user" choice), the next statuses offered for a remittance type, and deletes refused
// while orders still use the record.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "registers/tests/simple_registers_fixture.h"
#include "services/screens/services_commands.h"
#include "services/screens/setup/frmCad_OS_Categoria_KB.h"
#include "services/screens/setup/frmCad_OS_Status.h"
#include "services/screens/setup/frmCad_OS_Tipo.h"
#include "services/screens/setup/frmCad_Tipo_OS_Interna.h"
#include "services/screens/setup/frmCad_Veiculos.h"
#include "services/screens/setup/frmOS_Tipo_x_Status.h"
#include "shell/commands/command_registry.h"

namespace simple_registers_test {
namespace {

using services::setup::frmCad_OS_Categoria_KB;
using services::setup::frmCad_OS_Status;
using services::setup::frmCad_OS_Tipo;
using services::setup::frmCad_Tipo_OS_Interna;
using services::setup::frmCad_Veiculos;
using services::setup::frmOS_Tipo_x_Status;

constexpr const char* kCreate =
    "O código digitado não existe. Deseja criar um novo registro com este código?";

class ServiceSetupTest : public SimpleRegistersTest {
 protected:
  // The internal order types and the knowledge-base categories: a typed "7" is stored as "007",
  // under the company's key for the types and alone for the categories, and a record just saved
  // is the one a delete removes.
  template <class F>
  void saves_and_deletes(const char* table, const char* row, const char* key) {
    auto f = open<F>();
    f->txtCode.SetText("7x");
    f->txtDesc.SetText("");
    EXPECT_EQ(f->ValuesValidation(),
              "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!");
    host.answer(kCreate, ui::vbYes);
    enter_code(*f, "7");
    f->txtDesc.SetText("  Preventiva ");
    host.answer(kConfirm, ui::vbYes);
    press(*f, "BSave");
    EXPECT_EQ(scalar(std::string("SELECT ") + row + " FROM " + table), key) << table;
    host.answer(kSure, ui::vbYes);
    press(*f, "BExclude");
    EXPECT_EQ(scalar(std::string("SELECT count(*) FROM ") + table), "0") << table;
  }
};

TEST_F(ServiceSetupTest, ATypeIsSavedUnderItsFilledCodeWithItsSuggestedText) {
  auto f = open<frmCad_OS_Tipo>();
  f->txtCode.SetText("A7");
  f->txtDesc.SetText(" ");
  EXPECT_EQ(f->ValuesValidation(),
            "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!");
  host.answer(kCreate, ui::vbYes);
  enter_code(*f, "7");
  ASSERT_TRUE(f->bIsEditing);
  f->txtDesc.SetText(" Garantia ");
  f->txtDiagnostico_Sugerido.SetText("  Cliente relata: ");
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  EXPECT_EQ(scalar("SELECT osti_pkey || '|' || osti_code || '|' || osti_desc || '|' ||"
                   " osti_sugerir_problema FROM OS_Tipo"),
            "007|007|Garantia|Cliente relata:");

  // The next new type proposes the next free code.
  f->txtCode.SetText("");
  press(*f, "BNew");
  EXPECT_EQ(f->txtCode.Text(), "008");
}

TEST_F(ServiceSetupTest, AStatusKeepsItsSettingsAndNullForTheIgnoredChoices) {
  conn().execute(
      "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name, cgrp_inativo) VALUES ('tecnicos',"
      " 'TÉCNICOS', 0), ('OLD', 'ANTIGO', 1);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_gera_nota, moty_venda)"
      " VALUES ('01REM', 'REM', 'REMESSA CONSERTO', 1, 0), ('01VEN', 'VEN', 'VENDA', 1, 1);"
      "INSERT INTO OS_Tipo (osti_pkey, osti_code, osti_desc) VALUES ('001', '001', 'GARANTIA'),"
      " ('002', '002', 'MANUTENÇÃO');"
      "INSERT INTO OS_Status (osst_pkey, osst_code, osst_desc) VALUES ('010', '010', 'ABERTA'),"
      " ('011', '011', 'EM GARANTIA'), ('012', '012', 'NA OFICINA');"
      // EM GARANTIA only for warranty orders; the others for every type.
      "INSERT INTO OS_Status_Tipo (osxx_osst_fkey, osxx_osti_fkey) VALUES ('011', '001')");
  auto f = open<frmCad_OS_Status>();
  ASSERT_EQ(f->cboMoty.ListCount(), 2);  // no sales
  EXPECT_EQ(f->cboMoty.List(1), "REM - REMESSA CONSERTO");
  ASSERT_EQ(f->cboGrupo.ListCount(), 2);  // no inactive group
  const auto statuses = [&] {
    std::string out;
    for (int i = 0; i < f->cboOS_Status.ListCount(); ++i) out += f->cboOS_Status.List(i) + ";";
    return out;
  };
  EXPECT_EQ(statuses(), "<IGNORAR ESTA OPÇÃO>;ABERTA;NA OFICINA;");
  f->cboOS_Tipo.SetListIndex(ui::find_key(f->cboOS_Tipo, "001"));
  EXPECT_EQ(statuses(), "<IGNORAR ESTA OPÇÃO>;ABERTA;EM GARANTIA;NA OFICINA;");

  host.answer(kCreate, ui::vbYes);
  enter_code(*f, "20");
  f->txtDesc.SetText("CONCLUÍDA");
  f->cpkColor.SetBackColor(65280);
  f->chkFinalizaOS.SetValue(1);
  f->txtSMS.SetText(" Sua OS @OS_NUMERO está pronta ");
  f->cboMoty.SetListIndex(1);
  f->cboOS_Tipo.SetListIndex(ui::find_key(f->cboOS_Tipo, "001"));
  f->cboOS_Status.SetListIndex(ui::find_key(f->cboOS_Status, "011"));
  f->cboGrupo.SetListIndex(1);
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  const char* row =
      "SELECT osst_code || '|' || osst_desc || '|' || osst_color || '|' || osst_encerra_os ||"
      " osst_preenche_data_retirada || osst_default || '|' || osst_mensagem_sms || '|' ||"
      " coalesce(osst_remessa_moty_fkey, 'null') || '|' || coalesce(osst_remessa_osti_fkey,"
      " 'null') || '|' || coalesce(osst_remessa_osst_fkey, 'null') || '|' ||"
      " coalesce(osst_cgrp_fkey, 'null') FROM OS_Status WHERE osst_pkey = '020'";
  EXPECT_EQ(scalar(row),
            "020|CONCLUÍDA|65280|100|Sua OS @OS_NUMERO está pronta|01REM|001|011|TECNICOS");

  // Shown again; another remittance type drops the next status that is not its own.
  enter_code(*f, "20");
  EXPECT_EQ(f->cboOS_Status.List(f->cboOS_Status.ListIndex()), "EM GARANTIA");
  EXPECT_EQ(f->cboGrupo.ListIndex(), 1);  // the key compared in any case
  press(*f, "BEdit");
  f->cboOS_Tipo.SetListIndex(ui::find_key(f->cboOS_Tipo, "002"));
  EXPECT_EQ(f->cboOS_Status.ListIndex(), 0);
  f->cboMoty.SetListIndex(0);
  f->cboOS_Tipo.SetListIndex(0);
  f->cboGrupo.SetListIndex(0);
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  EXPECT_EQ(scalar(row),
            "020|CONCLUÍDA|65280|100|Sua OS @OS_NUMERO está pronta|null|null|null|null");
}

TEST_F(ServiceSetupTest, ATypeOrStatusUsedByAnOrderIsNotDeleted) {
  conn().execute(
      "INSERT INTO OS_Tipo (osti_pkey, osti_code, osti_desc) VALUES ('001', '001', 'GARANTIA');"
      "INSERT INTO OS_Status (osst_pkey, osst_code, osst_desc) VALUES ('001', '001', 'ABERTA');"
      "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_osti_fkey, oser_osst_fkey) VALUES ('K1',"
      " '0000000001', '001', '001')");
  auto t = open<frmCad_OS_Tipo>();
  enter_code(*t, "1");
  host.answer(kSure, ui::vbYes);
  host.answer("Este registro não pode ser excluído: Ordens de Serviço dependem desta informação!",
              ui::vbOK);
  host.answer(kNotUpdated, ui::vbOK);
  press(*t, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM OS_Tipo"), "1");
  auto s = open<frmCad_OS_Status>();
  enter_code(*s, "1");
  host.answer(kSure, ui::vbYes);
  host.answer("Este registro não pode ser excluído: Ordens de Serviço dependem desta informação!",
              ui::vbOK);
  host.answer(kNotUpdated, ui::vbOK);
  press(*s, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM OS_Status"), "1");

  // Unused, it goes.
  conn().execute("DELETE FROM OS");
  host.answer(kSure, ui::vbYes);
  press(*s, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM OS_Status"), "0");
}

TEST_F(ServiceSetupTest, InternalOrderTypesAndKnowledgeCategoriesKeepTheirFilledCodes) {
  saves_and_deletes<frmCad_Tipo_OS_Interna>(
      "Tipo_de_OS_Interna", "tosi_pkey || '|' || tosi_ente || '|' || tosi_code || '|' || tosi_desc",
      "01007|01|007|Preventiva");
  saves_and_deletes<frmCad_OS_Categoria_KB>(
      "OS_KB_Categoria", "oskc_pkey || '|' || oskc_code || '|' || oskc_desc", "007|007|Preventiva");
}

TEST_F(ServiceSetupTest, StatusesAreLinkedToTypesOnceAndTheLastLinkIsRemovedKnowingly) {
  conn().execute(
      "INSERT INTO OS_Tipo (osti_pkey, osti_code, osti_desc) VALUES ('001', '001', 'GARANTIA'),"
      " ('002', '002', 'MANUTENÇÃO');"
      "INSERT INTO OS_Status (osst_pkey, osst_code, osst_desc) VALUES ('010', '010', 'ABERTA')");
  shell::CommandRegistry registry;
  services::add_services_commands(registry);
  (*registry.find("CALL_Cadastro_Tipo_x_Status"))();
  frmOS_Tipo_x_Status& f = Forms().get<frmOS_Tipo_x_Status>();
  const auto link = [&](const char* type) {
    f.cboOS_Tipo.user_select(type);
    f.cboOS_Status.user_select("ABERTA");
    f.cmdAtrelar.user_click();
  };
  host.answer("Selecione corretamente um Tipo e um Status para que ambos sejam relacionados.",
              ui::vbOK);
  f.cmdAtrelar.user_click();
  link("GARANTIA");
  link("MANUTENÇÃO");
  EXPECT_EQ(f.cboOS_Tipo.ListIndex(), -1);
  host.answer("Este Status já está relacionado a este Tipo.", ui::vbOK);
  link("GARANTIA");
  EXPECT_EQ(scalar("SELECT count(*) FROM OS_Status_Tipo"), "2");
  ASSERT_EQ(f.rptOS.Records().Count(), 2);
  host.answer("Seleciona uma relação na lista abaixo primeiro.", ui::vbOK);
  f.cmdRemover.user_click();
  f.rptOS.user_select(f.rptOS.Rows().Row(0));
  host.answer("Confirma a quebra da relação?", ui::vbYes);
  f.cmdRemover.user_click();
  // The last link: the question tells that the status then serves every type; No keeps it.
  f.rptOS.user_select(f.rptOS.Rows().Row(0));
  host.answer(
      "Confirma a quebra da relação?\r\n\r\nEsta é a última relação do Status: sem ela, ele "
      "passará a ser oferecido para todos os Tipos de OS.",
      ui::vbNo);
  f.cmdRemover.user_click();
  EXPECT_EQ(scalar("SELECT osxx_osti_fkey FROM OS_Status_Tipo"), "002");
  Forms().unload<frmOS_Tipo_x_Status>();
}

TEST_F(ServiceSetupTest, AVehicleKeepsItsReadingsUnderItsStoredKey) {
  conn().execute(
      "INSERT INTO Employee (empl_pkey, empl_code, empl_desc) VALUES ('010010000012', '0000012',"
      " 'Bruno')");
  auto f = open<frmCad_Veiculos>();
  // No vehicle shown: a reading has nothing to belong to.
  f->tabVeiculo.user_select_tab(1);
  host.answer("Carregue ou grave o veículo antes de registrar a leitura.", ui::vbOK);
  f->cmdAdicionar.user_click();
  f->tabVeiculo.user_select_tab(0);
  host.answer(kCreate, ui::vbYes);
  enter_code(*f, "7");
  f->txtDesc.SetText(" Furgão ");
  f->txtChapa.SetText(" ABC1D23 ");
  f->cboUF.user_select("SP - São Paulo");
  f->perEmployee.SetCode("12");
  f->perEmployee.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perEmployee.Description(), "Bruno");
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  EXPECT_EQ(scalar("SELECT veic_pkey || '|' || veic_desc || '|' || veic_chapa || '|' || veic_uf"
                   " || '|' || veic_empl_fkey || '|' || (veic_acco_fkey IS NULL)::text"
                   " FROM Veiculos"),
            "007|Furgão|ABC1D23|SP|010010000012|true");
  // The reading of the vehicle just saved goes under "007", whatever the code box shows.
  f->txtCode.SetText("7");
  f->tabVeiculo.user_select_tab(1);
  f->dtpData.SetValue(vb::DateTime::from_parts(2024, 3, 11, 0, 0, 0));
  f->txtKM.SetValue(12345.6);
  f->cmdAdicionar.user_click();
  EXPECT_EQ(scalar("SELECT vekm_veic_fkey || ':' || trim_scale(vekm_km) FROM Veiculos_KM"),
            "007:12345.6");
  ASSERT_EQ(f->rptKm.Records().Count(), 1);
  EXPECT_EQ(f->rptKm.Records().Record(0).Item(0).Caption(), "11/03/2024");
  // A vehicle with readings is not deleted; without them it is.
  host.answer(kSure, ui::vbYes);
  host.answer("Este registro não pode ser excluído: Registros de Km dependem desta informação!",
              ui::vbOK);
  host.answer(kNotUpdated, ui::vbOK);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Veiculos"), "1");
  f->rptKm.user_select(f->rptKm.Rows().Row(0));
  f->cmdRemover.user_click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Veiculos_KM"), "0");
  host.answer(kSure, ui::vbYes);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Veiculos"), "0");
}

}  // namespace
}  // namespace simple_registers_test
