// The export wizard on the real database: steps, ticking tables and columns against the
// export's entries, loading a stored profile, running the export with its messages, and
// renaming and deleting profiles.
#include "forms/screens/export/frmExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "forms/screens/form_commands.h"
#include "forms/screens/search/frmSearch_City.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "shell/control_panel/control_panel_store.h"

namespace {

namespace fs = std::filesystem;

class ExportWizardTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    folder_ = fs::temp_directory_path() / ("voq_wizard_" + database_name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    conn().execute(
        "INSERT INTO VOQ_TableExport VALUES ('T1', 'Customer', 'Clientes', ' Cadastro '),"
        " ('T2', 'Fiscal_Series', 'Series', 'Séries')");
    conn().execute(
        "INSERT INTO VOQ_TableExport_Field VALUES ('F1', 'T1', 'cust_desc', 'Nome', 2),"
        " ('F2', 'T1', 'cust_city', 'Cidade', 1), ('F3', 'T1', 'cust_code', 'Código', 3),"
        " ('F4', 'T2', 'seri_name', 'Nome da Série', 1)");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_city) VALUES"
        " ('C1', '1', 'Ana', 'Recife'), ('C2', '2', 'Bia', 'Natal')");
  }
  void TearDown() override {
    fs::remove_all(folder_);
    SessionTest::TearDown();
  }
  std::unique_ptr<frmExport> open() {
    auto f = std::make_unique<frmExport>();
    f->Load();
    f->Show();
    return f;
  }
  static ui::ListItem& row(ui::ListView& list, const std::string& text) {
    for (int i = 1; i <= list.ItemCount(); ++i)
      if (list.Item(i).Text() == text) return list.Item(i);
    throw std::runtime_error("no row " + text);
  }
  // The export's entries as "table:col,col".
  static std::vector<std::string> entries(const frmExport& f) {
    std::vector<std::string> out;
    for (const auto& item : f.export_choice().items()) {
      std::string s = item->TableName() + ":";
      for (const auto& [o, fr] : item->fields()) s += o + ",";
      out.push_back(s);
    }
    return out;
  }
  long count(const std::string& sql) { return conn().open(sql).Fields(0).Value().to_long(); }
  void store_profile() {
    conn().execute(
        "INSERT INTO VOQ_TableExport_Profile VALUES ('P1', 'Mensal', $1, 2, 1),"
        " ('P2', 'Anual', '/no/such/folder', 3, 2)",
        {folder_.string()});
    conn().execute(
        "INSERT INTO VOQ_TableExport_Table_Profile VALUES"
        " ('A', 'P1', ' customer ', ' cust_city = ''Recife'' '), ('B', 'P1', 'Gone', NULL)");
    conn().execute(
        "INSERT INTO VOQ_TableExport_TableField_Profile (tefp_tepr_fkey, tefp_field_name) VALUES"
        " ('A', 'CUST_DESC'), ('A', 'cust_gone'), ('A', 'cust_code'), ('B', 'x')");
  }

  fs::path folder_;
  ui_test::TestHost host;
};

TEST_F(ExportWizardTest, TheControlPanelsExportItemOpensTheWizard) {
  shell::CommandRegistry commands;
  forms::add_commands(commands);
  const shell::ControlPanelAction* action = shell::control_panel_action("Exportar");
  ASSERT_NE(action, nullptr);
  std::string caption;
  host.on_modal("frmExport", [&](ui::Form& f) {
    caption = f.Caption();
    f.Hide();
  });
  (*action)();
  EXPECT_EQ(caption, "Exportação de Dados");

  // "Municípios" opens the list of the municipalities the schema installs.
  const shell::ControlPanelAction* cities = shell::control_panel_action("MUNICIPIOS");
  ASSERT_NE(cities, nullptr);
  int listed = 0;
  host.on_modal("frmSearch_City", [&](ui::Form& f) {
    auto& list = dynamic_cast<frmSearch_City&>(f);
    list.txtSearch.user_type("Ribeirão Pr");
    list.cmdLP_RefreshGrid.user_click();
    listed = list.rptSearch.Rows().Count();
    list.user_close();
  });
  (*cities)();
  EXPECT_EQ(listed, 1);  // Ribeirão Preto, SP
}

TEST_F(ExportWizardTest, TheStepsMoveOneAtATimeAndOnlyTheCurrentTabIsShown) {
  auto f = open();
  EXPECT_EQ(f->Caption(), "Exportação de Dados");
  EXPECT_EQ(f->cboFormato.List(f->cboFormato.ListIndex()), "Microsoft Access 2000");
  EXPECT_EQ(f->lvwTabelas.ItemCount(), 2);
  EXPECT_EQ(f->lvwTabelas.Item(1).SubItems(frmExport::kDescription), "Cadastro");
  f->cmdBack.user_click();
  EXPECT_EQ(f->tabExportacao.Tab(), 0);
  EXPECT_FALSE(f->tabExportacao.TabVisible(1));
  f->cmdForw.user_click();
  EXPECT_EQ(f->tabExportacao.Tab(), 1);
  EXPECT_FALSE(f->tabExportacao.TabVisible(0));
  EXPECT_TRUE(entries(*f).empty());
  f->cmdForw.user_click();
  EXPECT_EQ(f->tabExportacao.Tab(), 2);
  f->cmdBack.user_click();
  EXPECT_EQ(f->tabExportacao.Tab(), 1);
  EXPECT_TRUE(f->tabExportacao.TabVisible(1));
  EXPECT_FALSE(f->tabExportacao.TabVisible(2));
}

TEST_F(ExportWizardTest, TheExportFollowsTheColumnTicksInTheOrderOfTheirLatestChange) {
  auto f = open();
  f->cmdForw.user_click();
  f->lvwTabelas.user_check(row(f->lvwTabelas, "Clientes"), true);
  // Columns in their display order, all unticked.
  ASSERT_EQ(f->lvwCampos.ItemCount(), 3);
  EXPECT_EQ(f->lvwCampos.Item(1).Text(), "Cidade");
  EXPECT_TRUE(entries(*f).empty());  // a ticked table joins only with its first column
  f->lvwCampos.user_check(row(f->lvwCampos, "Nome"), true);
  f->lvwTabelas.user_check(row(f->lvwTabelas, "Series"), true);
  f->cmdMarcar.user_click();
  f->cmdMarcar.user_click();  // nothing twice
  EXPECT_EQ(entries(*f),
            (std::vector<std::string>{"Customer:cust_desc,", "Fiscal_Series:seri_name,"}));
  // Back to the first table: its ticks come back and a change moves it to the end.
  f->lvwTabelas.user_click(row(f->lvwTabelas, "Clientes"));
  EXPECT_TRUE(row(f->lvwCampos, "Nome").Checked());
  EXPECT_FALSE(row(f->lvwCampos, "Cidade").Checked());
  f->cmdMarcar.user_click();
  EXPECT_EQ(entries(*f), (std::vector<std::string>{"Fiscal_Series:seri_name,",
                                                   "Customer:cust_desc,cust_city,cust_code,"}));
  // Unticking every column takes the table out; the table row stays ticked.
  f->cmdDesmarcar.user_click();
  EXPECT_EQ(entries(*f), (std::vector<std::string>{"Fiscal_Series:seri_name,"}));
  EXPECT_TRUE(row(f->lvwTabelas, "Clientes").Checked());
  // Unticking the table removes its entry.
  f->lvwTabelas.user_check(row(f->lvwTabelas, "Series"), false);
  EXPECT_TRUE(entries(*f).empty());
}

TEST_F(ExportWizardTest, AProfileMarksItsKnownTablesAndColumnsAndPresetsTheLastStep) {
  store_profile();
  auto f = open();
  ASSERT_EQ(f->cboPerfil.ListCount(), 2);
  EXPECT_EQ(f->cboPerfil.List(0), "Anual");
  f->cboPerfil.user_select(1);
  f->cmdForw.user_click();
  EXPECT_EQ(f->tabExportacao.Tab(), 1);
  ui::ListItem& clientes = row(f->lvwTabelas, "Clientes");
  EXPECT_TRUE(clientes.Checked());
  EXPECT_EQ(clientes.SubItems(frmExport::kWhereClause), "cust_city = 'Recife'");
  EXPECT_EQ(entries(*f), (std::vector<std::string>{"Customer:cust_desc,cust_code,"}));
  EXPECT_EQ(f->cboFormato.ListIndex(), 1);
  EXPECT_EQ(f->chkOriginalName.Value(), ui::vbChecked);
  EXPECT_EQ(f->dirExport.Text(), folder_.string());

  // The export runs the profile's condition and closes the window.
  f->cmdForw.user_click();
  host.answer("Confirma exportação dos dados?", ui::vbYes);
  host.answer("Exportação efetuada com sucesso!", ui::vbOK);
  f->cmdForw.user_click();
  EXPECT_FALSE(f->loaded());
  const fs::path file = folder_ / "Clientes.xml";
  ASSERT_TRUE(fs::exists(file));
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<row><v>Ana</v><v>1</v></row>"), std::string::npos);
  EXPECT_EQ(text.find("Bia"), std::string::npos);
}

TEST_F(ExportWizardTest, TheFirstFormatIsRefusedAndAFailedProfileSaveKeepsTheWindowOpen) {
  {
    auto f = open();
    f->cmdForw.user_click();
    f->cmdForw.user_click();
    host.answer(ui::vbYes);
    host.answer("Suporte não implementado até o momento.", ui::vbOK);
    host.answer("Não foi possível exportar os dados.", ui::vbOK);
    f->cmdForw.user_click();
    EXPECT_FALSE(f->loaded());
  }
  auto f = open();
  f->cboFormato.SetListIndex(2);
  f->dirExport.SetText(folder_.string());
  f->chkSaveProfile.SetValue(ui::vbChecked);
  f->cmdForw.user_click();
  f->cmdForw.user_click();
  host.answer(ui::vbYes);
  host.answer_input("   ");
  host.answer("Não foi possível salvar o perfil!", ui::vbOK);
  f->cmdForw.user_click();
  EXPECT_TRUE(f->loaded());
  EXPECT_EQ(f->tabExportacao.Tab(), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_TableExport_Profile"), 0);
  f->cmdCancelar.user_click();
}

TEST_F(ExportWizardTest, RenamingToBlanksChangesNothingAndDeletingRemovesEveryRowOfTheProfile) {
  store_profile();
  auto f = open();
  f->cboPerfil.user_select(1);  // "Mensal"
  host.answer_input("  ");
  f->cmdRename.user_click();
  EXPECT_EQ(f->cboPerfil.List(1), "Mensal");
  host.answer_input(" Zeta");
  f->cmdRename.user_click();
  // Stored as typed; the same position is chosen again, now another profile in name order.
  EXPECT_EQ(f->cboPerfil.List(0), " Zeta");
  EXPECT_EQ(f->cboPerfil.ListIndex(), 1);
  EXPECT_EQ(f->cboPerfil.List(1), "Anual");
  host.answer("Confirma exclusão do Perfil?", ui::vbNo);
  f->cmdExcluir.user_click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_TableExport_Profile"), 2);
  f->cboPerfil.SetListIndex(ui::find_key(f->cboPerfil, "P1"));
  host.answer("Confirma exclusão do Perfil?", ui::vbYes);
  f->cmdExcluir.user_click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_TableExport_Profile"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_TableExport_Table_Profile"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_TableExport_TableField_Profile"), 0);
  EXPECT_EQ(f->cboPerfil.ListCount(), 1);
}

TEST_F(ExportWizardTest, ShowingTheDatabaseTablesKeepsTheExportAndTheMarksOfItsTables) {
  auto f = open();
  f->cmdForw.user_click();
  f->lvwTabelas.user_check(row(f->lvwTabelas, "Clientes"), true);
  f->lvwCampos.user_check(row(f->lvwCampos, "Nome"), true);
  f->chkShowSystemTable.user_click();
  ASSERT_GT(f->lvwTabelas.ItemCount(), 2);
  EXPECT_TRUE(row(f->lvwTabelas, "Clientes").Checked());
  EXPECT_FALSE(row(f->lvwTabelas, "Series").Checked());
  EXPECT_EQ(f->lvwCampos.ItemCount(), 0);
  // A table of the database's own list has no columns and never joins the export.
  ui::ListItem& own = row(f->lvwTabelas, "customer");
  EXPECT_EQ(own.SubItems(frmExport::kTableName), "");
  f->lvwTabelas.user_check(own, true);
  EXPECT_EQ(f->lvwCampos.ItemCount(), 0);
  EXPECT_EQ(entries(*f), (std::vector<std::string>{"Customer:cust_desc,"}));
  f->chkShowSystemTable.user_click();
  EXPECT_EQ(f->lvwTabelas.ItemCount(), 2);
}

}  // namespace
