// CSV export of report grids: refused without the user's export right or without rows; the
// file holds the visible columns of the header rows, rows and footer rows (no group rows), and
// any text, separators, quotes and line breaks included, reads back as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/grids/tests/grid_support.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"

namespace voq::test {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

// Reads a CSV text as RFC 4180 has it, with ";" between fields.
std::vector<std::vector<std::string>> read_csv(const std::string& text) {
  std::vector<std::vector<std::string>> lines(1);
  std::string field;
  bool quoted = false;
  bool had_field = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
      had_field = true;
    } else if (c == ';') {
      lines.back().push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      lines.back().push_back(field);
      field.clear();
      had_field = false;
      lines.emplace_back();
      ++i;
    } else {
      field += c;
      had_field = true;
    }
  }
  if (had_field || !field.empty()) lines.back().push_back(field);
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

class ExportTest : public GridFixture, public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "#000000007";
    folder_ = fs::temp_directory_path() / ("voq_csv_" + database_name());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    Session().UserKey.clear();
    SessionTest::TearDown();
  }
  void user_may_export(bool may) {
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_exportacao_grid) VALUES ($1, 'ANA', $2) "
        "ON CONFLICT (cuse_pkey) DO UPDATE SET cuse_exportacao_grid = "
        "EXCLUDED.cuse_exportacao_grid",
        {db::Value(Session().UserKey), db::Value(may ? 1 : 0)});
  }
  std::string path(const char* name) const { return (folder_ / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path folder_;
};

TEST_F(ExportTest, AnyTextReadsBackAsItWas) {
  user_may_export(true);
  rpt.Columns().Find(0)->SetCaption("Cliente; \"nome\"");
  const char* texts[] = {"ação; \"citação\"", "linha 1\r\nlinha 2\nlinha 3", "", "A\"1", ";;"};
  for (const char* t : texts) add(t, 10.5, 3);
  std::string file = path("clientes.csv");
  ASSERT_TRUE(Cls_CodeJock().ExportCSV(rpt, file));
  EXPECT_EQ(file, path("clientes.csv"));

  const std::string text = contents(file);
  ASSERT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8 byte order mark";
  const auto lines = read_csv(text.substr(3));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_THAT(lines[0], ElementsAre("Cliente; \"nome\"", "Valor", "Qtde"));
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_THAT(lines[i + 1], ElementsAre(texts[i], "10,5", "3")) << texts[i];
  }
}

TEST_F(ExportTest, WritesTheVisibleColumnsOfHeaderRowsRowsAndFooterRows) {
  user_may_export(true);
  add("Beta", 5.0, 1);
  add("ACME", 2.5, 2);
  Cls_CodeJock_Report opening;
  opening.AddItem(0, "SALDO ANTERIOR");
  opening.AddItem(1, 100.0);
  opening.UpdateItemHeader(rpt, nullptr);
  Cls_CodeJock totals;
  totals.AddSubtotal(1, "CURRENCY");
  totals.DoSubtotal(rpt);
  rpt.Columns().Find(2)->SetVisible(false);
  rpt.Columns().Find(1)->MoveTo(0);
  group_by(0);

  std::string file = path("grade");
  ASSERT_TRUE(Cls_CodeJock().ExportCSV(rpt, file));
  const auto lines = read_csv(contents(file).substr(3));
  EXPECT_THAT(lines, ElementsAre(ElementsAre("Valor", "Cliente"),
                                 ElementsAre("100", "SALDO ANTERIOR"), ElementsAre("2,5", "ACME"),
                                 ElementsAre("5", "Beta"), ElementsAre("7,5", "")));
}

TEST_F(ExportTest, TheFileNameEndsInCsv) {
  user_may_export(true);
  add("ACME", 1.0);
  struct Case {
    const char* given;
    const char* written;
  } cases[] = {{"lista", "lista.csv"},
               {"lista.txt", "lista.txt.csv"},
               {"lista.CSV", "lista.CSV"},
               {"lista.cSv", "lista.cSv"}};
  for (const Case& c : cases) {
    std::string file = path(c.given);
    ASSERT_TRUE(Cls_CodeJock().ExportCSV(rpt, file));
    EXPECT_EQ(file, path(c.written));
    EXPECT_TRUE(fs::exists(file)) << c.written;
  }
}

TEST_F(ExportTest, RefusedWithoutTheRightOrWithoutRows) {
  const std::string denied =
      "Acesso Negado. As configurações atuais não permitem que seu perfil de usuario realize "
      "exportações de resultados de consulta.";
  add("ACME", 1.0);
  std::string file = path("negado.csv");
  for (bool registered : {false, true}) {  // no user row, then a row without the right
    if (registered) user_may_export(false);
    host.answer(denied, ui::vbOK);
    EXPECT_FALSE(Cls_CodeJock().ExportCSV(rpt, file));
    EXPECT_FALSE(fs::exists(file));
  }
  EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);

  user_may_export(true);
  rpt.Records().DeleteAll();
  rpt.Populate();
  host.answer("Não há registros a serem exportados.", ui::vbOK);
  EXPECT_FALSE(Cls_CodeJock().ExportCSV(rpt, file));
  EXPECT_EQ(host.dialogs().back().instruction, "Exportação Cancelada!");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  user_may_export(true);
  add("ACME", 1.0);
  std::string file = path("pasta_que_nao_existe/lista.csv");
  // The error handler shows the error and offers to repeat: once more, then no.
  host.answer(ui::vbYes);
  host.answer(ui::vbNo);
  EXPECT_FALSE(Cls_CodeJock().ExportCSV(rpt, file));
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(host.dialogs().size(), 2u);
  EXPECT_THAT(host.dialogs().back().text, ::testing::HasSubstr("lista.csv"));
}

}  // namespace
}  // namespace voq::test
