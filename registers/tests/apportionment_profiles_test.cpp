// The apportionment profiles dialog on the real database: the profiles and the items of the
// selected one with their footer total, percentages corrected in place and saved at once or
// refused, the removal of a profile with its items, choosing, and the CSV export.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "registers/cost_centre/apportionment_csv.h"
#include "registers/screens/cost_centre/frmAccount_Perfil.h"
#include "registers/tests/cost_centre_fixture.h"

namespace cost_centre_test {
namespace {

using Strings = std::vector<std::string>;
// The refusal text for a percentage that can't be used. The import test spells out the same
// sentence followed by the line of the file, so a change of wording in the dialog has to reach
// both places.
constexpr const char* kInvalid = "O valor preenchido é inválido para este campo.";

// Fixture that seeds three cost centres and two profiles, then drives the dialog through its own
// controls. Profile 2, Alfa, holds item 1 (Vendas, 50) and item 2 (Administração, 30); profile 1,
// Zeta, holds item 3 (Frota, 100). Ids and names run in opposite orders, so a list sorted by id
// can't pass for one sorted by name.
class ProfilesTest : public CostCentreTest {
 protected:
  void SetUp() override {
    CostCentreTest::SetUp();
    add_centre("01001001", "Vendas", "1", 1);
    // The name carries a semicolon and double quotes, the two characters that CSV quoting has to
    // protect, so the export and import tests exercise both.
    add_centre("01001002", "Administração; \"Sede\"", "2", 2);
    add_centre("01001003", "Frota", "3", 3);
    // The items are inserted without a column list, so the values depend on the table's column
    // order: item id, profile id, centre, percentage.
    conn().execute_script(
        "INSERT INTO QIX_Centro_Custo_Perfil (cctpl_id, cctpl_nome, cctpl_memo) VALUES"
        " (1, 'Zeta', ''), (2, 'Alfa', '');"
        "INSERT INTO QIX_Centro_Custo_Perfil_Item VALUES"
        " (1, 2, '01001001', 50), (2, 2, '01001002', 30), (3, 1, '01001003', 100);");
  }
  // Shown modeless so that Show returns and the test can go on clicking. The data must be in place
  // before this call, since Load comes first.
  std::unique_ptr<frmAccount_Perfil> open_dialog() {
    auto f = std::make_unique<frmAccount_Perfil>();
    f->Load();
    f->Show(ui::vbModeless);
    return f;
  }
  // Joins the first cells of a row with "|", using the displayed text rather than the value, so
  // number formatting such as "30,00" is compared too.
  static Strings captions(ui::ReportControl& grid, int columns) {
    Strings out;
    for (ui::ReportRow* row : grid.Rows()) {
      std::string line;
      for (int i = 0; i < columns; ++i) {
        line += (i ? "|" : "") + row->Record()->Item(i).display_text();
      }
      out.push_back(line);
    }
    return out;
  }
  static std::string footer(frmAccount_Perfil& f) {
    if (f.rptPerfil_Item.FooterRecords().Count() == 0) return "<none>";
    return f.rptPerfil_Item.FooterRecords().Record(0).Item(2).display_text();
  }
  // Rows count from zero in the order displayed: 0 is Alfa and 1 is Zeta.
  static void select(frmAccount_Perfil& f, int row) {
    f.rptPerfil.user_select(f.rptPerfil.Rows().Row(row));
  }
  // Passes the text as typed to the percentage column and returns whether the grid accepted it.
  bool edit(frmAccount_Perfil& f, int row, const std::string& text) {
    return f.rptPerfil_Item.user_edit(f.rptPerfil_Item.Rows().Row(row),
                                      f.rptPerfil_Item.Columns().Column(2), db::Value(text));
  }
};

TEST_F(ProfilesTest, ListsProfilesByNameAndTheSelectedOnesItemsWithTheirTotal) {
  auto f = open_dialog();
  EXPECT_EQ(captions(f->rptPerfil, 1), (Strings{"Alfa", "Zeta"}));
  EXPECT_FALSE(f->rptPerfil.Columns().Column(1).Visible());
  select(*f, 0);
  // Row 0 is item 2 and row 1 is item 1, so the tests that edit row 0 look for the result under
  // cctpi_id 2.
  EXPECT_EQ(captions(f->rptPerfil_Item, 3),
            (Strings{"2|Administração; \"Sede\"|30,00", "1|Vendas|50,00"}));
  EXPECT_EQ(footer(*f), "80,00");

  // An item whose cost centre is gone is not listed.
  conn().execute("DELETE FROM QIX_Centro_Custo_Perfil_Item WHERE cctpi_id = 3");
  // Item 3 was Zeta's single item, so Alfa's two rows must be cleared from the grid instead of
  // staying behind.
  select(*f, 1);
  EXPECT_TRUE(f->rptPerfil_Item.Rows().Count() == 0);

  select(*f, 0);
  // Choosing hides the dialog without emptying it: the caller can still read Sucess and the items
  // of the chosen profile afterwards.
  f->cmdSelecionar.Click();
  EXPECT_TRUE(f->Sucess());
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->rptPerfil_Item.Rows().Count(), 2);
}

// Extra decimals are cut, not rounded, and the limit of 100 applies after the cut: 100,009 becomes
// 100.00 and is accepted, where rounding would give 100.01, while 100,01 is refused. The cell
// keeps the typed third decimal until the next load.
TEST_F(ProfilesTest, APercentageIsSavedAtOnceWithTwoDecimalsOrRefused) {
  struct Case {
    const char* typed;
    bool accepted;
    const char* caption;  // the cell right after the edit
    const char* stored;   // cctpi_percentual of the item afterwards
  } cases[] = {
      {"100", true, "100,00", "100.0000"},   {"0", true, "0,00", "0.0000"},
      {"12,345", true, "12,345", "12.3400"}, {"100,009", true, "100,009", "100.0000"},
      {"100,01", false, "30,00", "30.0000"}, {"-1", false, "30,00", "30.0000"},
      {"abc", false, "30,00", "30.0000"},    {"1; DROP", false, "30,00", "30.0000"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    // The edits go to the real table, so item 2 is put back to 30 before each case; a refused edit
    // must then leave exactly that value in the cell and in the row.
    conn().execute(
        "UPDATE QIX_Centro_Custo_Perfil_Item SET cctpi_percentual = 30 WHERE cctpi_id = 2");
    auto f = open_dialog();
    select(*f, 0);
    // An answer is queued just for the refused cases, because an accepted percentage is saved
    // without a message.
    if (!k.accepted) host.answer(kInvalid, ui::vbOK);
    EXPECT_EQ(edit(*f, 0, k.typed), k.accepted);
    EXPECT_EQ(f->rptPerfil_Item.Rows().Row(0).Record()->Item(2).display_text(), k.caption);
    EXPECT_EQ(
        scalar(
            "SELECT cctpi_percentual::text FROM QIX_Centro_Custo_Perfil_Item WHERE cctpi_id = 2"),
        k.stored);
  }
  // After the next load the cell shows what was stored; the footer follows every edit.
  auto f = open_dialog();
  select(*f, 0);
  ASSERT_TRUE(edit(*f, 0, "12,345"));
  // The footer adds the stored value, not the typed one: 50 + 12,34 = 62,34.
  EXPECT_EQ(footer(*f), "62,34");
  f->Load_Profiles();
  select(*f, 0);
  EXPECT_EQ(f->rptPerfil_Item.Rows().Row(0).Record()->Item(2).display_text(), "12,34");
}

TEST_F(ProfilesTest, RemovingAProfileTakesItsItemsAndChoosingNeedsAProfile) {
  auto f = open_dialog();
  host.answer("Selecione um perfil primeiro.", ui::vbOK);
  f->cmdSelecionar.Click();
  EXPECT_TRUE(f->Visible());
  f->cmdRemover.Click();  // nothing selected: nothing asked

  select(*f, 0);
  host.answer("Confirma exclusão do perfil?", ui::vbNo);
  f->cmdRemover.Click();
  // Answering No must leave all three items in place before the same click is tried with Yes.
  EXPECT_EQ(scalar("SELECT count(*) FROM QIX_Centro_Custo_Perfil_Item"), "3");
  host.answer("Confirma exclusão do perfil?", ui::vbYes);
  f->cmdRemover.Click();
  // Items 1 and 2 belonged to Alfa and go with it; item 3 is Zeta's and stays.
  EXPECT_EQ(scalar("SELECT string_agg(cctpi_id::text, ',') FROM QIX_Centro_Custo_Perfil_Item"),
            "3");
  EXPECT_EQ(captions(f->rptPerfil, 1), (Strings{"Zeta"}));

  f->cmdFechar.Click();
  EXPECT_FALSE(f->Sucess());
  EXPECT_FALSE(f->Visible());
}

TEST_F(ProfilesTest, ExportWritesTheItemsQuoted) {
  // The update covers a user row that already exists and the insert below covers a missing one, so
  // the export flag is set in both situations.
  conn().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 1 WHERE cuse_pkey = '0000000001'");
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_exportacao_grid)"
      " SELECT '0000000001', 'ANA', 1 WHERE NOT EXISTS"
      " (SELECT 1 FROM VOQ_User WHERE cuse_pkey = '0000000001')");
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hd_profiles";
  std::filesystem::create_directories(dir);
  // Given without an extension: the export adds ".csv", which is why the checks look at path +
  // ".csv".
  const std::string path = (dir / "perfil").string();
  auto f = open_dialog();
  select(*f, 0);

  host.answer_file(std::nullopt);  // cancelled: nothing written
  f->cmdExportCSV.Click();
  EXPECT_FALSE(std::filesystem::exists(path + ".csv"));

  host.answer_file(path);
  host.answer("Exportação Concluída. O arquivo CSV foi gerado com sucesso!", ui::vbOK);
  f->cmdExportCSV.Click();
  std::ifstream in(path + ".csv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Quotes inside the name are doubled, the percentage is written as "30" without the decimals of
  // the grid, and the record ends with \r\n.
  EXPECT_NE(text.str().find("\"2\";\"Administração; \"\"Sede\"\"\";\"30\"\r\n"), std::string::npos)
      << text.str();
  std::filesystem::remove_all(dir);
}

// The cases cover a leading byte order mark that is dropped, a quoted field holding a separator,
// doubled quotes and a line break, and unquoted input where empty fields are kept, a blank line
// gives no record and the last line has no line end.
TEST_F(ProfilesTest, CsvFieldsKeepTheirQuotesSeparatorsAndLineBreaks) {
  using Records = std::vector<Strings>;
  struct Case {
    std::string text;
    Records expected;
  } cases[] = {
      {"\xEF\xBB\xBF\"a\";\"b\"\r\n\"c\";\"d\"\r\n", {{"a", "b"}, {"c", "d"}}},
      {"\"x; \"\"y\"\"\";\"linha\r\noutra\"\n", {{"x; \"y\"", "linha\r\noutra"}}},
      {"1;;3\n\n\"\";2", {{"1", "", "3"}, {"", "2"}}},
  };
  for (const Case& k : cases) EXPECT_EQ(registers::apportionment::parse_csv(k.text), k.expected);

  // A file is read by blocks of 64 KB: a doubled quote split between two blocks stays one quote.
  const std::string long_field(65534, 'a');
  // The process id in the name keeps test runs going on at the same time from sharing the file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("perfil_" + std::to_string(::getpid()) + ".csv");
  // The opening quote is byte 0 and the field fills bytes 1 to 65534, so the first quote of the
  // pair is byte 65535, the last of the first block, and the second is byte 65536. The temporary
  // stream closes at the end of the statement, before the file is read.
  std::ofstream(file, std::ios::binary) << "\"" << long_field << "\"\"b\";\"c\"\r\n";
  EXPECT_EQ(registers::apportionment::read_csv_file(file), (Records{{long_field + "\"b", "c"}}));
  std::filesystem::remove(file);
}

TEST_F(ProfilesTest, ReadingPercentagesBackIsAllOrNothing) {
  const std::string header = "\xEF\xBB\xBF\"Classificação\";\"Centro\";\"Percentual\"\r\n";
  const std::string sede = "\"2\";\"Administração; \"\"Sede\"\"\";";
  struct Case {
    const char* name;
    std::string csv;
    int bad_line;
    const char* stored;  // percentages of items 1 and 2 afterwards
  } cases[] = {
      {"good", header + sede + "\"45,5\"\r\n\"1\";\"Vendas\";\"54.5\"\r\n\"\";\"\";\"100\"\r\n", 0,
       "54.5000,45.5000"},
      {"over 100", header + sede + "\"10\"\r\n\"1\";\"Vendas\";\"100,01\"\r\n", 3,
       "50.0000,30.0000"},
      {"exponent", header + sede + "\"1e1\"\r\n", 2, "50.0000,30.0000"},
      {"empty", header + sede + "\"\"\r\n", 2, "50.0000,30.0000"},
      {"not a number", header + sede + "\"1; DROP TABLE Account\"\r\n", 2, "50.0000,30.0000"},
      {"unknown item", header + "\"3\";\"Frota\";\"10\"\r\n", 2, "50.0000,30.0000"},
      {"item twice", header + sede + "\"10\"\r\n" + sede + "\"20\"\r\n", 3, "50.0000,30.0000"},
      {"missing field", header + "\"1\";\"Vendas\"\r\n", 2, "50.0000,30.0000"},
      {"other header", "\"a\";\"b\";\"c\"\r\n", 1, "50.0000,30.0000"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The good case changes items 1 and 2, so both go back to 50 and 30 before each case.
    conn().execute(
        "UPDATE QIX_Centro_Custo_Perfil_Item SET cctpi_percentual = CASE cctpi_id WHEN 1 THEN 50"
        " WHEN 2 THEN 30 ELSE cctpi_percentual END");
    const auto result = registers::apportionment::import_percentages(2, k.csv);
    EXPECT_EQ(result.bad_line, k.bad_line);
    EXPECT_EQ(result.updated, k.bad_line == 0 ? 2 : 0);
    EXPECT_EQ(scalar("SELECT string_agg(cctpi_percentual::text, ',' ORDER BY cctpi_id)"
                     " FROM QIX_Centro_Custo_Perfil_Item WHERE cctpi_cctpl_id = 2"),
              k.stored);
  }
}

TEST_F(ProfilesTest, AnExportedFileReadsBackThroughTheDialog) {
  conn().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 1 WHERE cuse_pkey = '0000000001'");
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_exportacao_grid)"
      " SELECT '0000000001', 'ANA', 1 WHERE NOT EXISTS"
      " (SELECT 1 FROM VOQ_User WHERE cuse_pkey = '0000000001')");
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hd_profiles_in";
  std::filesystem::create_directories(dir);
  // Here the name already ends in ".csv", and the export and the import use it as it is.
  const std::string path = (dir / "perfil.csv").string();
  auto f = open_dialog();
  select(*f, 0);
  host.answer_file(path);
  host.answer(ui::vbOK);
  f->cmdExportCSV.Click();
  // Overwrites the percentages behind the dialog, so 30,00 and 50,00 can come back only from the
  // file.
  conn().execute("UPDATE QIX_Centro_Custo_Perfil_Item SET cctpi_percentual = 1");

  host.answer_file(path);
  host.answer("Importação Concluída. 2 percentuais atualizados.", ui::vbOK);
  f->cmdImportCSV.Click();
  EXPECT_EQ(captions(f->rptPerfil_Item, 3),
            (Strings{"2|Administração; \"Sede\"|30,00", "1|Vendas|50,00"}));

  std::ofstream(path, std::ios::binary) << "\"Classificação\";\"Centro\";\"Percentual\"\r\n"
                                        << "\"1\";\"Vendas\";\"-1\"\r\n";
  host.answer(
      "O valor preenchido é inválido para este campo.\n\nLinha 2 do arquivo. Nenhum percentual "
      "foi alterado.",
      ui::vbOK);
  host.answer_file(path);
  f->cmdImportCSV.Click();
  // The value is the 50 restored by the import before, untouched by the refused file.
  EXPECT_EQ(scalar("SELECT cctpi_percentual::text FROM QIX_Centro_Custo_Perfil_Item"
                   " WHERE cctpi_id = 1"),
            "50.0000");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cost_centre_test
