// The employee card through the toolbar: a new employee from a typed code, the checks that keep
// a card from being saved, a stored employee shown by its columns, a new record that keeps
// nothing of the one shown before, the photo buttons, the history grids and the working hours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico.h"
#include "registers/screens/employee/employee_commands.h"
#include "registers/tests/employee_fixture.h"
#include "shell/commands/command_registry.h"

namespace employee_test {
namespace {

namespace fs = std::filesystem;
using registers::frmEmployee;

constexpr const char* kCreate =
    "O código digitado não existe. Deseja criar um novo registro com este código?";

// A 1 x 1 bitmap.
std::vector<unsigned char> bitmap() {
  std::vector<unsigned char> b = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0,   0, 0,  40,
                                  0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1,   0, 24, 0,
                                  0,   0,   0,  0, 4, 0, 0, 0, 0, 0, 0,  0,   0, 0,  0,
                                  0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  255, 0};
  return b;
}

class EmployeeCardTest : public EmployeeTest {
 protected:
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    EmployeeTest::TearDown();
  }
  std::string file(const std::string& name, const std::vector<unsigned char>& bytes) {
    fs::create_directories(dir_);
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
  }

  // The user types a code into the code field and presses Enter.
  static void enter_code(frmEmployee& f, const std::string& code) {
    f.txtCode.SetFocus();
    f.txtCode.SetText(code);
    f.user_key(ui::vbKeyReturn);
  }
  // A new employee from a typed code, with what makes it valid.
  void start_new(frmEmployee& f, const std::string& code, const std::string& name) {
    host.answer(kCreate, ui::vbYes);
    enter_code(f, code);
    ASSERT_TRUE(f.bIsEditing);
    f.txtDesc.SetText(name);
    f.perDepto.SetCode("007");
    f.perDepto.RaiseLookup(ui::kLookupCode);
    f.cboPosition.SetListIndex(0);
  }
  void load(frmEmployee& f, const std::string& code) { enter_code(f, code); }

  fs::path dir_ = fs::temp_directory_path() /
                  ("employee-card-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(EmployeeCardTest, ANewEmployeeFromATypedCodeIsSavedAndTheCardKnowsItsKey) {
  auto f = open();
  start_new(*f, "123", "Maria O'Hara");
  EXPECT_EQ(f->txtCode.Text(), "0000123");
  EXPECT_FALSE(f->txtCode.Enabled());
  f->txtDocu_01.SetText("529.982.247-25");
  f->optSex1.SetValue(true);
  f->optType2.SetValue(true);
  f->cboEmpreitada.SetText("Obra 'Sul'");
  save(*f);
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(f->sCurrentKey, "010010000123");
  EXPECT_EQ(scalar("SELECT empl_desc || '|' || empl_dept_fkey || '|' || empl_posi_fkey || '|' ||"
                   " empl_sex || '|' || empl_type_sala || '|' || empl_projeto || '|' ||"
                   " empl_docu_01 || '|' || empl_inativo FROM Employee WHERE empl_pkey ="
                   " '010010000123'"),
            "Maria O'Hara|01001007|010010000002|1|2|Obra 'Sul'|529.982.247-25|0");
  // Positions are listed by description, so "Analista" was chosen. The key known after the
  // insert lets the card delete the new employee at once.
  host.answer("Você tem Certeza?", ui::vbYes);
  press(*f, "BExclude");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee"), 0);
}

TEST_F(EmployeeCardTest, AnInvalidCardIsRefusedWithItsMessageAndNothingIsSaved) {
  struct Case {
    const char* name;
    const char* dept;
    bool position;
    const char* cpf;
    const char* message;
  } cases[] = {
      {"   ", "", false, "111.111.111-12",
       "Informações inválidas nos campos\rNome, Departamento, Cargo, CPF Inválido\r4 erros  foram "
       "detectados!"},
      {"Ana", "7", true, "", "Informação inválida no campo\rDepartamento\r1 erro  foi detectado!"},
      {"Ana", "007", true, "123.456.789-00",
       "Informação inválida no campo\rCPF Inválido\r1 erro  foi detectado!"},
      {"", "007", false, "",
       "Informações inválidas nos campos\rNome, Cargo\r2 erros  foram detectados!"},
  };
  auto f = open();
  host.answer(kCreate, ui::vbYes);
  enter_code(*f, "9");
  for (const Case& c : cases) {
    f->txtDesc.SetText(c.name);
    f->perDepto.SetCode(c.dept);
    f->perDepto.RaiseLookup(ui::kLookupCode);
    f->cboPosition.SetListIndex(c.position ? 0 : -1);
    f->txtDocu_01.SetText(c.cpf);
    host.answer(std::string("Os dados não foram preenchidos corretamente!\r") + c.message,
                ui::vbOK);
    press(*f, "BSave");
    EXPECT_TRUE(f->bIsEditing) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM Employee"), 0) << c.name;
  }
}

TEST_F(EmployeeCardTest, AStoredEmployeeIsShownByItsColumns) {
  conn().execute(
      "INSERT INTO Account (acco_pkey, acco_code, acco_classificacao, acco_desc) VALUES"
      " ('CC1', '10', '', ' Vendas Sul '), ('CC2', '11', '1.2', 'Fábrica')");
  conn().execute(
      "INSERT INTO Employee (empl_pkey, empl_code, empl_ente, empl_desc, empl_inativo, empl_sex,"
      " empl_type_sala, empl_posi_fkey, empl_mars_fkey, empl_dept_fkey, empl_bank_fkey,"
      " empl_acco_fkey, empl_in___time, empl_out__time, empl_base_sala, empl_stat,"
      " empl_admi_date, empl_docu_04, empl_memo, empl_moth_name) VALUES"
      " ('010010000042', '0000042', '01', ' Rui ', NULL, 'F', '1', ' 010010000001 ', '01001',"
      " '01001008', '01001', 'CC1', 0.5, 0.3333333, 1234.5, 'SP', '2020-05-04', NULL, NULL,"
      " ' Ana ')");
  auto f = open();
  load(*f, "42");
  EXPECT_EQ(f->sCurrentKey, "010010000042");
  EXPECT_EQ(f->txtDesc.Text(), "Rui");
  EXPECT_EQ(f->txtMoth_Name.Text(), " Ana ");
  EXPECT_TRUE(f->optAtivo.Value());
  EXPECT_TRUE(f->optSex0.Value());  // any value but "1" shows Masculino
  EXPECT_TRUE(f->optType1.Value());
  EXPECT_EQ(f->cboPosition.Text(), "Vendedor");
  EXPECT_EQ(f->cboMarital.Text(), "Casado");
  EXPECT_EQ(f->cboNationality.ListIndex(), -1);
  EXPECT_EQ(f->cboStat.Text(), "SP");
  EXPECT_EQ(f->perDepto.Code() + " " + f->perDepto.Description(), "008 Compras");
  EXPECT_EQ(f->perBank.Code() + " " + f->perBank.Description(), "001 Banco Um");
  EXPECT_EQ(f->panCentroCusto.Caption(), "10 - Vendas Sul");
  EXPECT_EQ(f->panCentroCusto.Tag(), "CC1");
  EXPECT_EQ(f->txtIn_Time.Text(), "12:00:00");
  EXPECT_EQ(f->txtOut_Time.Text(), "08:00:00");
  EXPECT_EQ(f->txtBase_Sala.Text(), "1.234,50");
  EXPECT_EQ(*f->dtpAdmi_Date.Value(), vb::DateTime::from_parts(2020, 5, 4));
  EXPECT_FALSE(f->dtpBirt_Date.Value());
  EXPECT_EQ(f->txtDocu_04.Text() + f->txtMemo.Text(), "");
  // Saved again unchanged, the employee keeps what it showed.
  press(*f, "BEdit");
  save(*f);
  EXPECT_EQ(scalar("SELECT empl_desc || '|' || empl_in___time || '|' || empl_out__time || '|' ||"
                   " empl_base_sala || '|' || empl_bank_fkey || '|' || empl_acco_fkey || '|' ||"
                   " empl_stat || '|' || empl_sex FROM Employee"),
            "Rui|0.50000000|0.33333330|1234.5000|01001|CC1|SP|0");
}

TEST_F(EmployeeCardTest, ANewRecordKeepsNothingOfTheEmployeeShownBefore) {
  const std::string photo = file("foto.bmp", bitmap());
  auto f = open();
  start_new(*f, "1", "Ana");
  f->tabEmpl.user_select_tab(4);
  f->cmdSalario_Adicionar.user_click();
  f->tabEmpl.user_select_tab(5);
  f->cmdBenef_Adicionar.user_click();
  host.answer_file(photo);
  f->cmdFoto_Abrir.user_click();
  save(*f);
  EXPECT_EQ(history_counts("010010000001"), "1/0/0/0/1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee WHERE empl_foto IS NOT NULL"), 1);
  load(*f, "1");
  EXPECT_EQ(f->rptSalarios.Records().Count(), 1);
  // The stored photo is shown from a file of its own, which the card removes once done with it.
  const std::string shown = f->imgFoto.Picture();
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(fs::exists(shown));
  f->txtDocu_01.SetText("529.982.247-25");
  f->cboTipoSangue.SetListIndex(3);
  press(*f, "BNew");
  EXPECT_EQ(f->rptSalarios.Records().Count() + f->rptBenef.Records().Count(), 0);
  EXPECT_EQ(f->txtDocu_01.Text() + f->cboTipoSangue.Text(), "");
  EXPECT_EQ(f->dtpAdmi_Date.Value(), vb::Date());
  EXPECT_FALSE(f->dtpFGTS_Opcao.Value());
  EXPECT_FALSE(f->dtpBirt_Date.Value());
  EXPECT_EQ(f->txtCode.Text().size(), 7u);
  EXPECT_FALSE(f->txtCode.Enabled());
  EXPECT_TRUE(f->imgFoto.Picture().empty());
  EXPECT_TRUE(f->imgFoto.Tag().empty());
  EXPECT_FALSE(fs::exists(shown));
  f->txtDesc.SetText("Rui");
  f->perDepto.SetCode("007");
  f->perDepto.RaiseLookup(ui::kLookupCode);
  f->cboPosition.SetListIndex(0);
  save(*f);
  const std::string rui = f->sCurrentKey;
  EXPECT_NE(rui, "010010000001");
  EXPECT_EQ(history_counts(rui), "0/0/0/0/0");
  // A birth date never typed is saved as none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee WHERE empl_pkey = $1 AND empl_birt_date IS NULL",
                  {db::Value(rui)}),
            1);
  EXPECT_EQ(scalar("SELECT COALESCE(length(empl_foto)::text, 'sem foto') FROM Employee WHERE"
                   " empl_pkey = $1",
                   {db::Value(rui)}),
            "sem foto");
  load(*f, "1");
  const std::string again = f->imgFoto.Picture();
  ASSERT_FALSE(again.empty());
  f->Unload();
  EXPECT_FALSE(fs::exists(again));  // no picture file outlives the card
}

TEST_F(EmployeeCardTest, PhotoButtonsStoreRemoveOrRefuseAPicture) {
  const std::string photo = file("foto.bmp", bitmap());
  const std::string damaged = file("ruim.jpg", {'n', 'a', 'o'});
  auto f = open();
  start_new(*f, "3", "Ana");
  host.answer_file(damaged);
  host.answer(
      "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do tipo "
      "BMP ou JPG.",
      ui::vbOK);
  f->cmdFoto_Abrir.user_click();
  EXPECT_TRUE(f->imgFoto.Tag().empty());
  host.answer_file(photo);
  f->cmdFoto_Abrir.user_click();
  EXPECT_EQ(f->imgFoto.Tag(), photo);
  // The picture is read when chosen: removing the file afterwards stores it all the same.
  fs::remove(photo);
  save(*f);
  EXPECT_EQ(count("SELECT length(empl_foto) FROM Employee"), 58);
  EXPECT_TRUE(f->imgFoto.Tag().empty());
  // A cancelled dialog clears the picture and marks it for removal.
  press(*f, "BEdit");
  host.answer_file(std::nullopt);
  f->cmdFoto_Abrir.user_click();
  EXPECT_EQ(f->imgFoto.Tag(), frmEmployee::kRemovePhoto);
  save(*f);
  EXPECT_EQ(scalar("SELECT empl_foto FROM Employee"), "<null>");
  EXPECT_TRUE(f->imgFoto.Tag().empty());
}

TEST_F(EmployeeCardTest, AStoredPhotoThatIsNoPictureClearsThePreviousOne) {
  const std::vector<unsigned char> bmp = bitmap();
  conn().execute(
      "INSERT INTO Employee (empl_pkey, empl_code, empl_ente, empl_desc, empl_foto) VALUES"
      " ('010010000001', '0000001', '01', 'Ana', $1), ('010010000002', '0000002', '01', 'Rui',"
      " '\\x00ff'::bytea)",
      {db::Value(vb::Bytes(bmp.begin(), bmp.end()))});
  auto f = open();
  load(*f, "1");
  const std::string shown = f->imgFoto.Picture();
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(fs::exists(shown));
  host.answer(
      "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do tipo "
      "BMP ou JPG.",
      ui::vbOK);
  load(*f, "2");
  EXPECT_EQ(f->txtDesc.Text(), "Rui");
  EXPECT_TRUE(f->imgFoto.Picture().empty());
  EXPECT_FALSE(fs::exists(shown));
}

TEST_F(EmployeeCardTest, HistoryRowsAreAddedCutRemovedAndReloadedInDateOrder) {
  auto f = open();
  start_new(*f, "4", "Ana");
  f->tabEmpl.user_select_tab(4);
  f->dtpSalario_Data.SetValue(vb::DateTime::from_parts(2024, 6, 1, 14, 0));
  f->txtSalario_Valor.SetValue(12.349);
  f->txtSalario_Periodo.SetText("  Ao mês  ");
  f->cmdSalario_Adicionar.user_click();
  EXPECT_EQ(f->txtSalario_Valor.Value(), 0);
  EXPECT_EQ(f->txtSalario_Periodo.Text(), "");
  f->dtpSalario_Data.SetValue(vb::DateTime::from_parts(2020, 1, 1));
  f->txtSalario_Periodo.SetText("d'antes");
  f->cmdSalario_Adicionar.user_click();
  f->cmdSalario_Adicionar.user_click();  // a row of today, zero and no text
  ASSERT_EQ(f->rptSalarios.Records().Count(), 3);
  const ui::ReportRecord& first = f->rptSalarios.Records().Record(0);
  EXPECT_EQ(first.Item(0).Caption(), "01/06/2024");
  EXPECT_EQ(first.Item(1).Caption(), "R$ 12,34");
  EXPECT_EQ(first.Item(2).Caption(), "Ao mês");
  // Remove acts on the first selected row only; with none selected nothing goes.
  f->cmdSalario_Remover.user_click();
  EXPECT_EQ(f->rptSalarios.Records().Count(), 3);
  f->rptSalarios.user_select(*f->rptSalarios.row_of(f->rptSalarios.Records().Record(2)));
  f->cmdSalario_Remover.user_click();
  EXPECT_EQ(f->rptSalarios.Records().Count(), 2);
  save(*f);
  EXPECT_EQ(scalar("SELECT string_agg(emsl_valor::text || ' ' || emsl_periodo || ' ' ||"
                   " emsl_data::text, ';' ORDER BY emsl_data) FROM Employee_Salarios"),
            "0.0000 d'antes 2020-01-01 00:00:00;12.3400 Ao mês 2024-06-01 00:00:00");
  load(*f, "4");
  EXPECT_EQ(f->rptSalarios.Records().Record(0).Item(2).Caption(), "d'antes");
}

TEST_F(EmployeeCardTest, WorkingHoursAreCheckedAsTypedAndTheExitWarns) {
  auto f = open();
  start_new(*f, "5", "Ana");
  f->tabEmpl.user_select_tab(3);
  struct Case {
    const char* text;
    ui::Color color;
  } cases[] = {{"08:00", 0}, {"25:00", 255}, {"abc", 255}, {"", 255}};
  for (const Case& c : cases) {
    f->txtIn_Time.SetText(c.text);
    EXPECT_EQ(f->txtIn_Time.ForeColor(), c.color) << c.text;
  }
  // Compared as texts: 9:00 passes 17:00, 08:00 against 17:30 warns.
  f->txtIn_Time.SetText("17:00");
  f->txtOut_Time.SetText("9:00");
  f->txtOut_Time.SetFocus();
  f->user_key(ui::vbKeyReturn);
  EXPECT_NE(f->ActiveControl(), &f->txtOut_Time);
  f->txtIn_Time.SetText("17:30");
  f->txtOut_Time.SetText("08:00");
  f->txtOut_Time.SetFocus();
  host.answer("Hora de Saída Menor Que a de Entrada!\nContinua Mesmo Assim?", ui::vbNo);
  f->user_key(ui::vbKeyReturn);
  EXPECT_EQ(f->ActiveControl(), &f->txtOut_Time);
  f->txtLunc_In_Time.SetText("letras");
  // The initial salary is rewritten in the regional number form when left; other text stays.
  f->tabEmpl.user_select_tab(4);
  for (const char* typed : {"abc", "1500"}) {
    f->txtBase_Sala.SetFocus();
    f->txtBase_Sala.SetText(typed);
    f->cmdBrowse.SetFocus();
  }
  EXPECT_EQ(f->txtBase_Sala.Text(), "1.500,00");
  save(*f);
  EXPECT_EQ(scalar("SELECT empl_base_sala FROM Employee"), "1500");
  EXPECT_EQ(scalar("SELECT empl_in___time || '|' || empl_out__time || '|' || empl_lunc_in___time"
                   " FROM Employee"),
            "0.72916670|0.33333330|0.00000000");
}

TEST_F(EmployeeCardTest, EnterInTheNameGivesItsFirstWordAsNicknameWhileEditing) {
  struct Case {
    const char* name;
    const char* nickname_before;
    const char* nickname;
  } cases[] = {{"Maria da Silva", "", "Maria"},
               {"Maria", "", "Maria"},
               {" Maria", "", ""},
               {"Maria da Silva", "Mari", "Mari"}};
  auto f = open();
  host.answer(kCreate, ui::vbYes);
  enter_code(*f, "6");
  for (const Case& c : cases) {
    f->txtAlia.SetText(c.nickname_before);
    f->txtDesc.SetFocus();
    f->txtDesc.SetText(c.name);
    f->user_key(ui::vbKeyReturn);
    EXPECT_EQ(f->txtAlia.Text(), c.nickname) << c.name;
  }
}

TEST_F(EmployeeCardTest, DeletingFromTheCardRemovesTheHistoriesAndClearsTheCard) {
  auto f = open();
  start_new(*f, "8", "Ana");
  f->tabEmpl.user_select_tab(6);
  f->cmdAfast_Adicionar.user_click();
  f->tabEmpl.user_select_tab(8);
  f->cmdFerias_Adicionar.user_click();
  f->tabEmpl.user_select_tab(7);
  f->cmdSind_Adicionar.user_click();
  save(*f);
  EXPECT_EQ(history_counts("010010000008"), "0/1/1/1/0");
  host.answer("Você tem Certeza?", ui::vbYes);
  press(*f, "BExclude");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee"), 0);
  EXPECT_EQ(history_counts("010010000008"), "0/0/0/0/0");
  EXPECT_EQ(f->tabEmpl.Tab(), 0);
  EXPECT_TRUE(f->optAtivo.Value());
  EXPECT_EQ(f->cboPosition.ListIndex(), -1);
  EXPECT_EQ(f->rptAfast.Records().Count() + f->rptFerias.Records().Count(), 0);
}

TEST_F(EmployeeCardTest, PickedBanksAndDepartmentsAreTheOnesSaved) {
  conn().execute(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('02001', '001', 'Banco Um de"
      " Outra'), ('01237', '237', 'Banco Dois')");
  conn().execute(
      "INSERT INTO Department (dept_pkey, dept_desc) VALUES ('02001009', 'Vendas Outra')");
  auto f = open();
  start_new(*f, "12", "Ana");
  // The lists hold the company's banks and its site's departments only, so what is picked is
  // what the save writes.
  auto pick = [this](const char* typed, int rows) {
    host.on_modal<frmSearch>([typed, rows](frmSearch& s) {
      s.txtSearch.SetText(typed);
      s.cmdLP_RefreshGrid.user_click();
      ASSERT_EQ(s.rptSearch.Rows().Count(), rows) << typed;
      s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
      s.cmdClose.user_click();
    });
  };
  f->tabEmpl.user_select_tab(2);
  pick("banco", 2);
  f->perBank.user_search();
  pick("vendas", 1);
  f->perDepto.user_search();
  EXPECT_EQ(f->perDepto.Description(), "Vendas");
  f->tabEmpl.user_select_tab(2);
  save(*f);
  EXPECT_EQ(f->perBank.Code() + " " + f->perBank.Description(), "237 Banco Dois");  // by name
  EXPECT_EQ(scalar("SELECT empl_bank_fkey || '|' || empl_dept_fkey FROM Employee"),
            "01237|01001007");
  // Exist answers for the session's company and site only.
  conn().execute(
      "INSERT INTO Employee (empl_pkey, empl_code, empl_ente, empl_desc) VALUES ('010020000013',"
      " '0000013', '01', 'Outra filial')");
  f->txtCode.SetText("12");
  EXPECT_TRUE(f->Exist());
  f->txtCode.SetText("13");
  EXPECT_FALSE(f->Exist());
  f->txtCode.SetText("0000012");
  // A card whose code was emptied is refused before anything is written.
  press(*f, "BEdit");
  f->txtCode.SetText(" ");
  host.answer(
      "Os dados não foram preenchidos corretamente!\rInformação inválida no campo\rCódigo\r1 "
      "erro  foi detectado!",
      ui::vbOK);
  press(*f, "BSave");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee WHERE empl_site = '001'"), 1);
}

TEST_F(EmployeeCardTest, AFailedSaveIsReportedAndKeepsTheCardEditing) {
  conn().execute(
      "CREATE FUNCTION refuse_employee() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
  conn().execute(
      "CREATE TRIGGER refuse_employee BEFORE INSERT ON Employee FOR EACH ROW"
      " EXECUTE FUNCTION refuse_employee()");
  auto f = open();
  start_new(*f, "14", "Ana");
  host.answer(kConfirmSave, ui::vbYes);
  host.answer(ui::vbOK);  // the error handler's message
  host.answer(kNotSaved, ui::vbOK);
  press(*f, "BSave");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->sCurrentKey, "");
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee"), 0);
}

TEST_F(EmployeeCardTest, TheMenuCommandShowsTheOneCard) {
  shell::CommandRegistry registry;
  registers::add_employee_commands(registry);
  const auto* command = registry.find("CALL_Cadastro_Funcionarios");
  ASSERT_NE(command, nullptr);
  (*command)();
  frmEmployee* card = Forms().find<frmEmployee>();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->Visible());
  EXPECT_EQ(card->Caption(), "Funcionários e Colaboradores");
  (*command)();
  EXPECT_EQ(Forms().find<frmEmployee>(), card);
  card->Unload();
}

TEST_F(EmployeeCardTest, BankDepartmentAndCostCentrePickersResolveWhatIsTyped) {
  auto f = open();
  struct Case {
    const char* typed;
    const char* code;
    const char* description;
  } banks[] = {{"1", "001", "Banco Um"}, {"9", "009", ""}};
  for (const Case& c : banks) {
    f->perBank.SetCode(c.typed);
    f->perBank.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f->perBank.Code(), c.code);
    EXPECT_EQ(f->perBank.Description(), c.description);
    EXPECT_EQ(f->perBank.Found(), *c.description != '\0');
  }
  // A department code is looked up as typed: "7" is not "007".
  Case departments[] = {{"7", "7", ""}, {"007", "007", "Vendas"}};
  for (const Case& c : departments) {
    f->perDepto.SetCode(c.typed);
    f->perDepto.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f->perDepto.Code(), c.code);
    EXPECT_EQ(f->perDepto.Description(), c.description);
  }
  // With classified cost centres the tree is shown for picking; its root picks none.
  conn().execute(
      "INSERT INTO Account (acco_pkey, acco_code, acco_classificacao, acco_classificacao_ordem,"
      " acco_desc, acco_inativo) VALUES ('CC1', '10', '1', 1, 'Vendas', 0),"
      " ('CC2', '11', '1.1', 2, 'Loja', 0)");
  f->tabEmpl.user_select_tab(4);
  host.on_modal<frmAccount_Hierarquico>([](frmAccount_Hierarquico& tree) {
    EXPECT_EQ(tree.OperationType(), 2);
    tree.trvNodes.SetSelectedItem(tree.node_of("CC2"));
    tree.cmdFechar.user_click();
  });
  f->cmdBrowse.user_click();
  EXPECT_EQ(f->panCentroCusto.Tag(), "CC2");
  EXPECT_EQ(f->panCentroCusto.Caption(), "1.1 - Loja");
  host.on_modal<frmAccount_Hierarquico>([](frmAccount_Hierarquico& tree) {
    tree.trvNodes.SetSelectedItem(&tree.trvNodes.Item(1));
    tree.cmdFechar.user_click();
  });
  f->cmdBrowse.user_click();
  EXPECT_EQ(f->panCentroCusto.Tag() + f->panCentroCusto.Caption(), "");
  // The code search answers only from the code field, within the session's company.
  f->tabEmpl.user_select_tab(0);
  f->txtDesc.SetFocus();
  EXPECT_FALSE(f->Search("1"));
  EXPECT_EQ(f->FindTableName(&f->txtDesc), "");
  EXPECT_EQ(f->FindWhereClause(&f->txtCode), "empl_ente= '01'");
}

}  // namespace
}  // namespace employee_test
