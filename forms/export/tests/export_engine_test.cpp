// The export engine: the SELECT an entry builds, its column list, the two file forms and their
// names, and the profile a choice is stored as, on the real database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "forms/export/Cls_Export.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Cls_Export::Item entry(std::string table, std::string alias,
                       std::vector<std::pair<std::string, std::string>> fields,
                       std::string where = {}) {
  auto item = std::make_shared<Cls_Export_Item>();
  item->TableName(std::move(table));
  item->TableAlias(std::move(alias));
  item->WHEREClause(std::move(where));
  for (auto& [o, f] : fields) item->AddField(o, f);
  return item;
}

TEST(ExportItemTest, TheSelectListsThePairsInOrderWithOrWithoutQuotedAliases) {
  struct Case {
    int style;
    std::string where;
    std::string custom;
    std::string sql;
  } cases[] = {
      {2, " X = 1 ", "", "SELECT A AS \"Nome\", B AS \"Cidade \"\"UF\"\"\" FROM T WHERE X = 1"},
      {1, "X = 1", "", "SELECT A, B FROM T WHERE X = 1"},
      {1, "   ", "", "SELECT A, B FROM T"},
      {2, "X = 1", "SELECT 1", "SELECT 1"},
      {1, "", "   ", "SELECT A, B FROM T"},  // a blank custom statement is ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    auto item = entry("T", "Tabela", {{"A", "Nome"}, {"B", "Cidade \"UF\""}}, c.where);
    item->CUSTOM_SQLClause(c.custom);
    EXPECT_EQ(item->GetSQL(c.style), c.sql);
  }
}

TEST(ExportItemTest, GetSqlRefusesAnEntryWithoutColumnsOrTableBeforeTheCustomStatement) {
  struct Case {
    std::string table;
    bool with_field;
    std::string message;
  } cases[] = {
      {"T", false, "Nenhum campo foi adicionado à coleção."},
      {"   ", true, "O nome da tabela não foi especificado."},
      {"", false, "Nenhum campo foi adicionado à coleção."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Cls_Export_Item item;
    item.TableName(c.table);
    item.CUSTOM_SQLClause("SELECT 1");
    if (c.with_field) item.AddField("A", "Nome");
    try {
      item.GetSQL(1);
      ADD_FAILURE() << "no error";
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), -1);
      EXPECT_EQ(e.source(), "GetSQL()");
      EXPECT_EQ(e.description(), c.message);
    }
  }
}

TEST(ExportItemTest, RemovingANameRemovesEveryPairOfItExactlyAndFindIgnoresCase) {
  Cls_Export_Item item;
  item.TableName("T");
  item.AddField("A", "Um");
  item.AddField("B", "Dois");
  item.AddField("A", "Um");
  EXPECT_EQ(item.GetSQL(1), "SELECT A, B, A FROM T");
  EXPECT_TRUE(item.Find(" a "));
  item.RemoveField("a");  // case counts here
  EXPECT_EQ(item.Count(), 3);
  item.RemoveField(" A ");
  EXPECT_EQ(item.Count(), 1);
  EXPECT_EQ(item.GetOriginal_Name(0), "B");
  EXPECT_EQ(item.GetOriginal_Name(1), "");
  EXPECT_EQ(item.GetOriginal_Name(-1), "");
  item.RemoveField("B");
  EXPECT_EQ(item.Count(), 0);
  EXPECT_THROW(item.GetSQL(1), vb::RuntimeError);
}

TEST(ExportListTest, TablesAreFoundAndRemovedByTheirExactTrimmedName) {
  Cls_Export exp;
  exp.AddTable(nullptr);
  exp.AddTable(entry("Customer", "Clientes", {{"a", "b"}}));
  exp.AddTable(entry("Product", "Produtos", {{"a", "b"}}));
  EXPECT_EQ(exp.Count(), 2);
  EXPECT_NE(exp.GetTable_Itens(" Product "), nullptr);
  EXPECT_EQ(exp.GetTable_Itens("product"), nullptr);
  exp.RemoveTable("customer");
  EXPECT_EQ(exp.Count(), 2);
  exp.RemoveTable(" Customer");
  ASSERT_EQ(exp.Count(), 1);
  EXPECT_EQ(exp.items()[0]->TableName(), "Product");
}

class ExportEngineTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    folder_ = fs::temp_directory_path() / ("voq_export_" + database_name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    conn().execute(
        "CREATE TABLE Exp_Sample (s_code citext PRIMARY KEY, s_name citext, s_valu "
        "numeric(19,4), s_date timestamp, s_flag smallint)");
    conn().execute(
        "INSERT INTO Exp_Sample VALUES ('1', 'Ana <&> \"Lu\"', 1234.5678, '2024-03-15 10:20:30', "
        "1),"
        " ('2', E'tab\\there\\nline', NULL, NULL, 0)");
  }
  void TearDown() override {
    fs::remove_all(folder_);
    SessionTest::TearDown();
  }
  std::string folder() const { return folder_.string(); }
  Cls_Export sample_export(std::string where = "s_code = '1'") {
    Cls_Export exp;
    exp.AddTable(
        entry("Exp_Sample", "Amostra",
              {{"s_code", "Código"}, {"s_name", "Nome"}, {"s_valu", "Valor"}, {"s_date", "Data"}},
              std::move(where)));
    return exp;
  }
  long count(const std::string& sql) { return conn().open(sql).Fields(0).Value().to_long(); }

  fs::path folder_;
  ui_test::TestHost host;
};

TEST_F(ExportEngineTest, TheXmlFileHoldsTheColumnsWithTypesThenTheRowsEscaped) {
  Cls_Export exp = sample_export("s_code = '1'");
  std::string path = folder();
  ASSERT_TRUE(exp.PerformExport(kExportXml, kExportFriendlyNames, path));
  EXPECT_EQ(path, folder() + "/");
  EXPECT_EQ(read_all(folder_ / "Amostra.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<voqmarn-export version=\"1\" table=\"Amostra\">\n"
            "  <columns>\n"
            "    <column name=\"Código\" type=\"text\"/>\n"
            "    <column name=\"Nome\" type=\"text\"/>\n"
            "    <column name=\"Valor\" type=\"number\"/>\n"
            "    <column name=\"Data\" type=\"datetime\"/>\n"
            "  </columns>\n"
            "  <rows>\n"
            "    <row><v>1</v><v>Ana &lt;&amp;&gt; &quot;Lu&quot;</v><v>1234.5678</v>"
            "<v>2024-03-15 10:20:30</v></row>\n"
            "  </rows>\n"
            "</voqmarn-export>\n");
  // An XML file already there ends the export.
  EXPECT_FALSE(exp.PerformExport(kExportXml, kExportFriendlyNames, path));
}

TEST_F(ExportEngineTest, TheCompactFileNamesItsFileByStyleEscapesTabsAndLinesAndIsReplaced) {
  Cls_Export exp = sample_export("");
  std::string path = folder() + "/";
  ASSERT_TRUE(exp.PerformExport(kExportAdtg, kExportOriginalNames, path));
  EXPECT_EQ(path, folder() + "/");
  const std::string expected =
      "VOQMARN-EXPORT 1\n4\n"
      "s_code\ttext\ns_name\ttext\ns_valu\tnumber\ns_date\tdatetime\n"
      "1\tAna <&> \"Lu\"\t1234.5678\t2024-03-15 10:20:30\n"
      "2\ttab\\there\\nline\t\\N\t\\N\n";
  EXPECT_EQ(read_all(folder_ / "Exp_Sample.adtg"), expected);
  // Again, with friendly names: a file named after the alias; the same folder is replaced.
  ASSERT_TRUE(exp.PerformExport(kExportAdtg, kExportFriendlyNames, path));
  EXPECT_TRUE(fs::exists(folder_ / "Amostra.adtg"));
  ASSERT_TRUE(exp.PerformExport(kExportAdtg, kExportOriginalNames, path));
  EXPECT_EQ(read_all(folder_ / "Exp_Sample.adtg"), expected);
  // A name holding a folder separator still names a file of the export folder.
  exp.items()[0]->TableAlias("../Entradas/Saídas");
  ASSERT_TRUE(exp.PerformExport(kExportAdtg, kExportFriendlyNames, path));
  EXPECT_TRUE(fs::exists(folder_ / ".._Entradas_Saídas.adtg"));
}

TEST_F(ExportEngineTest, UnsupportedFormatsAndRefusedStatementsFailAndAnEmptyExportSucceeds) {
  struct Case {
    int format;
    std::string where;
    bool result;
  } cases[] = {
      {kExportAccess2000, "", false},
      {0, "", false},
      {kExportXml, "no_such_column = 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Cls_Export exp = sample_export(c.where);
    std::string path = folder();
    EXPECT_EQ(exp.PerformExport(c.format, kExportOriginalNames, path), c.result);
    EXPECT_TRUE(fs::is_empty(folder_));
  }
  Cls_Export none;
  std::string path = folder();
  EXPECT_TRUE(none.PerformExport(kExportXml, kExportOriginalNames, path));
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(ExportEngineTest, AProfileStoresItsNameAsTypedAndEveryTableAndColumnInOrder) {
  Cls_Export exp = sample_export();
  exp.AddTable(entry("Customer", "Clientes", {{"cust_desc", "Nome"}, {"cust_city", "Cidade"}}));
  host.answer_input("  Mensal  ");
  ASSERT_TRUE(exp.SaveProfile("/tmp/saida/", kExportAdtg, kExportFriendlyNames));
  db::Recordset p = conn().open(
      "SELECT tbpr_pkey, tbpr_nome, tbpr_path, tbpr_file_format, tbpr_type_name "
      "FROM VOQ_TableExport_Profile");
  ASSERT_EQ(p.RecordCount(), 1);
  EXPECT_EQ(p.Fields("tbpr_nome").Value().text_or_empty(), "  Mensal  ");
  EXPECT_EQ(p.Fields("tbpr_path").Value().text_or_empty(), "/tmp/saida/");
  EXPECT_EQ(p.Fields("tbpr_file_format").Value().to_long(), 3);
  EXPECT_EQ(p.Fields("tbpr_type_name").Value().to_long(), 2);
  db::Recordset cols = conn().open(
      "SELECT t.tepr_table_name || ':' || f.tefp_field_name AS c, t.tepr_sql_where "
      "FROM VOQ_TableExport_Table_Profile t JOIN VOQ_TableExport_TableField_Profile f "
      "ON f.tefp_tepr_fkey = t.tepr_pkey WHERE t.tepr_tbpr_fkey = $1 ORDER BY f.tefp_id",
      {p.Fields("tbpr_pkey").Value()});
  std::vector<std::string> got;
  for (; !cols.EOF_(); cols.MoveNext()) {
    got.push_back(cols.Fields("c").Value().text_or_empty());
    EXPECT_TRUE(cols.Fields("tepr_sql_where").Value().is_null());
  }
  EXPECT_EQ(got, (std::vector<std::string>{"Exp_Sample:s_code", "Exp_Sample:s_name",
                                           "Exp_Sample:s_valu", "Exp_Sample:s_date",
                                           "Customer:cust_desc", "Customer:cust_city"}));
}

TEST_F(ExportEngineTest, ABlankNameOrAFailedInsertStoresNothing) {
  Cls_Export exp = sample_export();
  host.answer_input("   ");
  EXPECT_FALSE(exp.SaveProfile("/tmp", kExportXml, kExportOriginalNames));
  host.answer_input(std::nullopt);
  EXPECT_FALSE(exp.SaveProfile("/tmp", kExportXml, kExportOriginalNames));
  // A column row the table refuses: the profile row inserted before it is undone as well.
  conn().execute(
      "ALTER TABLE VOQ_TableExport_TableField_Profile ADD CONSTRAINT no_s_date "
      "CHECK (tefp_field_name <> 's_date')");
  host.answer_input("Perfil");
  EXPECT_FALSE(exp.SaveProfile("/tmp", kExportXml, kExportOriginalNames));
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_TableExport_Profile"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_TableExport_Table_Profile"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_TableExport_TableField_Profile"), 0);
  Cls_Export empty;
  host.answer_input("Vazio");
  EXPECT_TRUE(empty.SaveProfile("/tmp", kExportXml, kExportOriginalNames));
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_TableExport_Profile"), 1);
}

}  // namespace
