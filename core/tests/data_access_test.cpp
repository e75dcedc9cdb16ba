#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace {

using db::Value;
using namespace Marn_Generic;

// A test database with customers and orders, opened as the session's global connection.
class DataAccessTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute_script(
        "CREATE TABLE sample_customer (cust_pkey citext PRIMARY KEY, cust_name citext,"
        " cust_limit numeric(19,4), cust_group integer, cust_since timestamp, cust_note citext);"
        "INSERT INTO sample_customer VALUES"
        " ('C1', 'O''Brien Ltda', 100.5, 1, '2024-01-02 08:00', NULL),"
        " ('C2', 'José', 0, 2, '2024-02-03', 'vip'),"
        " ('C3', 'Ana', 10, 2, '2024-03-04', NULL);"
        "CREATE TABLE orders (ord_id integer PRIMARY KEY, ord_cust citext);"
        "INSERT INTO orders VALUES (7, 'C2');");
    Session().LastStatement.clear();
  }

  db::Connection& global() { return Session().Connection(); }
  std::int64_t count(const std::string& from) {
    return conn().open("SELECT count(*) FROM " + from).Fields(0).Value().as_integer();
  }

  ui_test::TestHost host;
};

TEST_F(DataAccessTest, ExecuteSqlRunsOnTheGlobalConnectionAndKeepsTheLastStatement) {
  long affected = -1;
  const std::string insert = "INSERT INTO orders VALUES (8, 'C1'), (9, 'C3')";
  db::Recordset rs = ExecuteSQL(insert, &affected, adExecuteNoRecords);
  EXPECT_FALSE(rs.is_open());
  EXPECT_EQ(affected, 2);
  EXPECT_EQ(Session().LastStatement, insert);

  ExecuteSQL("UPDATE orders SET ord_cust = 'C1' WHERE ord_id > 7", &affected);
  EXPECT_EQ(affected, 2) << "the records affected come back without the option too";
  ExecuteSQL("UPDATE orders SET ord_cust = $1 WHERE ord_id = $2", {Value("C'3"), Value(9)},
             &affected, adExecuteNoRecords);
  EXPECT_EQ(affected, 1);
  EXPECT_EQ(conn().open("SELECT ord_cust FROM orders WHERE ord_id = 9").Fields(0).Value().as_text(),
            "C'3");

  rs = ExecuteSQL("SELECT NEWID() AS ID");
  EXPECT_EQ(rs.Fields("Id").Value().as_text().size(), 36u);
  rs = ExecuteSQL("SELECT COUNT(0) AS Total FROM orders");
  EXPECT_EQ(rs.Fields("Total").Value().as_integer(), 3);

  const std::string last = Session().LastStatement;
  EXPECT_THROW(ExecuteSQL("UPDATE missing SET x = 1", nullptr, adExecuteNoRecords), db::Error);
  EXPECT_EQ(Session().LastStatement, last) << "a failing statement is not kept";
}

TEST_F(DataAccessTest, ExecuteSqlRunsInsideTheOpenTransaction) {
  global().begin_transaction();
  EXPECT_TRUE(ExecuteAffects("DELETE FROM orders"));
  EXPECT_FALSE(ExecuteAffects("DELETE FROM orders")) << "nothing left to affect";
  global().rollback();
  EXPECT_EQ(count("orders"), 1);
}

TEST_F(DataAccessTest, OpenRecordsetSelectsWithConditionAndTail) {
  db::Recordset rs;
  ASSERT_TRUE(OpenRecordset(rs, "cust_pkey, cust_name", "sample_customer", "cust_group = 2",
                            "ORDER BY cust_pkey DESC"));
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.Fields("cust_pkey").Value().as_text(), "C3") << "standing on the first row";

  ASSERT_TRUE(OpenRecordset(rs, "cust_pkey", "sample_customer", "   ", "ORDER BY cust_pkey"));
  EXPECT_EQ(rs.RecordCount(), 3) << "a blank condition is left out";

  EXPECT_FALSE(OpenRecordset(rs, "cust_pkey", "sample_customer", "cust_group = 9"));
  EXPECT_TRUE(rs.is_open());
  EXPECT_EQ(rs.RecordCount(), 0);

  // Another connection given: a table only that connection sees.
  conn().execute("CREATE TEMP TABLE scratch AS SELECT 1 AS n");
  EXPECT_TRUE(OpenRecordset(rs, "n", "scratch", "", "", 0, 0, &conn()));
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(DataAccessTest, OpenRecordsetReportsAFailureThroughTheErrorHandler) {
  db::Recordset rs;
  host.answer(ui::vbOK);
  EXPECT_FALSE(OpenRecordset(rs, "cust_pkey", "sample_customer", "cust_group = = 2"));
  EXPECT_FALSE(rs.is_open());
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].text.rfind("Erro de sintaxe na STRING SQL", 0), 0u);
  db::Recordset log = conn().open("SELECT erlo_source FROM voq_ErrorLOG");
  ASSERT_FALSE(log.EOF_());
  EXPECT_EQ(log.Fields(0).Value().as_text(), "Marn_Generic.OpenRecordset");

  // A query that would fail the same way again is not offered for repeating.
  host.clear_dialogs();
  host.answer(ui::vbOK);
  EXPECT_FALSE(OpenRecordset(rs, "cust_missing", "sample_customer", ""));
  EXPECT_EQ(host.dialogs().size(), 1u);

  // A table another workstation holds: the user asks to repeat, the query runs again, fails
  // again, and is let go.
  db::Connection other(params());
  other.begin_transaction();
  other.execute("LOCK TABLE sample_customer IN ACCESS EXCLUSIVE MODE");
  global().execute("SET lock_timeout = '50ms'");
  host.clear_dialogs();
  host.answer(ui::vbYes);
  host.answer(ui::vbNo);
  EXPECT_FALSE(OpenRecordset(rs, "cust_pkey", "sample_customer", ""));
  EXPECT_EQ(host.dialogs().size(), 2u);
  other.rollback();
}

struct LookupCase {
  const char* what;
  const char* field;
  const char* table;
  const char* key_field;
  Value key;
  const char* tail;
  bool quote;
  Value expected;  // Empty: nothing found
};

TEST_F(DataAccessTest, LookupValueReadsTheFirstColumnOfTheFirstRow) {
  const vb::DateTime since = vb::DateTime::from_parts(2024, 1, 2, 8, 0, 0);
  const std::vector<LookupCase> cases = {
      {"by text key", "cust_name", "sample_customer", "cust_pkey", Value("c2"), "", true,
       Value("José")},
      {"quotes in the key", "cust_pkey", "sample_customer", "cust_name", Value("O'Brien Ltda"), "",
       true, Value("C1")},
      {"null value", "cust_note", "sample_customer", "cust_pkey", Value("C1"), "", true, Value()},
      {"no row", "cust_name", "sample_customer", "cust_pkey", Value("C9"), "", true, Value()},
      {"null key", "cust_name", "sample_customer", "cust_pkey", Value::null(), "", true, Value()},
      {"count", "COUNT(0)", "sample_customer", "cust_group", Value(2), "", false, Value(2)},
      {"number as text", "COUNT(0)", "sample_customer", "cust_group", Value(" 2 "), "", false,
       Value(2)},
      {"decimal comma", "cust_pkey", "sample_customer", "cust_limit", Value("100,5"), "", false,
       Value("C1")},
      {"tail", "cust_name", "sample_customer", "cust_group", Value("2"), "AND cust_note = 'vip'",
       false, Value("José")},
      {"column with itself", "cust_name", "sample_customer", "cust_group", Value("cust_group"),
       "AND cust_pkey = 'C3'", false, Value("Ana")},
      {"no condition", "SUM(cust_limit)", "sample_customer", "", Value(""), "", true, Value(110.5)},
      {"no condition, ordered", "cust_name", "sample_customer", " ", Value(),
       "ORDER BY cust_pkey DESC", true, Value("Ana")},
      {"join", "ord_id", "orders inner join sample_customer on ord_cust = cust_pkey", "cust_name",
       Value("josé"), "", true, Value(7)},
      {"number quoted", "cust_name", "sample_customer", "cust_group", Value(1), "", true,
       Value("O'Brien Ltda")},
      {"date key", "cust_pkey", "sample_customer", "cust_since", Value(since), "", true,
       Value("C1")},
      {"expression key", "cust_pkey", "sample_customer", "upper(cust_name)", Value("ANA"), "", true,
       Value("C3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Value v = LookupValue(c.field, c.table, c.key_field, c.key, c.tail, nullptr, c.quote);
    if (c.expected.is_empty()) {
      EXPECT_TRUE(v.is_empty()) << v.text_or_empty();
    } else {
      EXPECT_TRUE(v.equal(c.expected)) << v.text_or_empty();
    }
  }
  db::Recordset rs = conn().open("SELECT cust_pkey FROM sample_customer WHERE cust_pkey = 'C3'");
  EXPECT_TRUE(
      LookupValue("cust_name", "sample_customer", "cust_pkey", rs.Fields(0)).equal(Value("Ana")));
  EXPECT_TRUE(host.dialogs().empty());
}

// Unquoted, the key is pasted into the statement: only a number or a column name may be.
TEST_F(DataAccessTest, LookupValueNeverPastesAnUnquotedKeyThatIsNoNumber) {
  for (const char* key : {"0 OR 1=1", "1; DELETE FROM sample_customer", "1) OR (1=1",
                          "cust_group OR TRUE", "'C1'", "1--", "2 2", "abc def", "1.2.3", ""}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(
        LookupValue("cust_name", "sample_customer", "cust_group", Value(key), "", nullptr, false)
            .is_empty());
  }
  EXPECT_EQ(count("sample_customer"), 3);
  EXPECT_TRUE(host.dialogs().empty()) << "nothing reached the server to fail there";
}

TEST_F(DataAccessTest, LookupValueGivesEmptyWhenTheQueryFails) {
  host.answer(ui::vbOK);
  EXPECT_TRUE(LookupValue("cust_missing", "sample_customer", "cust_pkey", Value("C1")).is_empty());
  EXPECT_EQ(host.dialogs().size(), 1u);
}

TEST_F(DataAccessTest, GetTableInfoReadsTheTableRegister) {
  conn().execute(
      "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)"
      " VALUES ('customer', 'cust', 8, 'Clientes', 1), ('product', 'prod', NULL, 'Produtos', 0)");
  const struct {
    const char* table;
    const char* attribute;
    const char* expected;
  } cases[] = {
      {"customer", "alia", "cust"},
      {"CUSTOMER", "user_name", "Clientes"},
      {"customer", "code_size", "8"},
      {"customer", "site", "1"},
      {"product", "code_size", ""},
      {"nothing", "alia", ""},
      {"cust", "PKEY", "customer"},
      {"customer", "alia FROM voq_tableinfo; DROP TABLE customer; --", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.attribute);
    EXPECT_EQ(GetTableInfo(c.table, c.attribute), c.expected);
  }
  EXPECT_THROW(GetTableInfo("customer", "missing"), db::Error);
}

TEST_F(DataAccessTest, FieldTypeClass) {
  db::Recordset rs = conn().open(
      "SELECT 1::smallint, 1::int, 1::bigint, 1.5::numeric, 1.5::real, 1.5::float8,"
      " now()::timestamp, current_date, now()::time, true, 'x'::citext, 'x'::text,"
      " '\\x00'::bytea, gen_random_uuid()");
  const std::vector<int> expected = {2, 2, 2, 2, 2, 2, 7, 7, 7, 11, 8, 8, 8, 8};
  ASSERT_EQ(rs.field_count(), static_cast<int>(expected.size()));
  for (int i = 0; i < rs.field_count(); ++i) {
    EXPECT_EQ(FieldTypeClass(rs.Fields(i)), expected[static_cast<std::size_t>(i)]) << i;
  }
}

// Files in and out of binary columns.
class FileColumnTest : public DataAccessTest {
 protected:
  void SetUp() override {
    DataAccessTest::SetUp();
    conn().execute_script(
        "CREATE TABLE doc (doc_pkey citext PRIMARY KEY, doc_file bytea);"
        "INSERT INTO doc VALUES ('D1', NULL), ('D2', '\\x0102'), ('D3', NULL);");
    dir = std::filesystem::path(::testing::TempDir()) / ("voq_files_" + database_name());
    std::filesystem::create_directories(dir);
    for (int i = 0; i < 3000; ++i) content.push_back(static_cast<std::uint8_t>((i * 7) % 256));
    write(path("in.bin"), content);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    DataAccessTest::TearDown();
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  static void write(const std::string& p, const db::Bytes& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  static db::Bytes read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return db::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  Value stored(const char* key) {
    return conn()
        .open("SELECT doc_file FROM doc WHERE doc_pkey = $1", {Value(key)})
        .Fields(0)
        .Value();
  }

  std::filesystem::path dir;
  db::Bytes content;
};

TEST_F(FileColumnTest, SaveFileToDatabaseStoresTheBytesOutsideTheGlobalTransaction) {
  global().begin_transaction();
  global().execute("DELETE FROM orders");
  EXPECT_TRUE(SaveFileToDatabase("SELECT doc_file FROM doc WHERE doc_pkey = 'd1';", "doc_file",
                                 path("in.bin")));
  global().rollback();
  EXPECT_EQ(count("orders"), 1);
  EXPECT_EQ(stored("D1").as_bytes(), content) << "committed on its own connection";

  write(path("empty.bin"), {});
  const Value key("D2");
  EXPECT_TRUE(SaveFileToDatabase("select doc_file from doc where doc_pkey = $1", "doc_file",
                                 path("empty.bin"), {&key, 1}));
  EXPECT_TRUE(stored("D2").as_bytes().empty()) << "replaced, not appended";

  EXPECT_FALSE(SaveFileToDatabase("SELECT doc_file FROM doc WHERE doc_pkey = 'D9'", "doc_file",
                                  path("in.bin")));
  EXPECT_FALSE(SaveFileToDatabase("SELECT doc_file FROM doc WHERE doc_pkey = 'D3'", "doc_file",
                                  path("missing.bin")));
  EXPECT_TRUE(stored("D3").is_null());

  EXPECT_THROW(SaveFileToDatabase("DELETE FROM doc", "doc_file", path("in.bin")), db::Error);
  EXPECT_THROW(
      SaveFileToDatabase("SELECT doc_file FROM doc", "doc_file = NULL, doc_pkey", path("in.bin")),
      db::Error);
  EXPECT_EQ(count("doc"), 3);
}

TEST_F(FileColumnTest, LoadFileFromDatabaseWritesTheColumnToTheFile) {
  conn().execute("UPDATE doc SET doc_file = $1 WHERE doc_pkey = 'D1'", {Value(content)});
  const std::string out = path("out.bin");
  write(out, db::Bytes(5000, 0x41));
  EXPECT_TRUE(
      LoadFileFromDatabase("SELECT doc_file FROM doc WHERE doc_pkey = 'D1'", "doc_file", out));
  EXPECT_EQ(read(out), content) << "the longer file there before is replaced";

  EXPECT_FALSE(
      LoadFileFromDatabase("SELECT doc_file FROM doc WHERE doc_pkey = 'D3'", "doc_file", out));
  EXPECT_FALSE(
      LoadFileFromDatabase("SELECT doc_file FROM doc WHERE doc_pkey = 'D9'", "doc_file", out));
  EXPECT_EQ(read(out), content) << "a Null value or no row leaves the file alone";
  EXPECT_FALSE(LoadFileFromDatabase("SELECT doc_file FROM doc WHERE doc_pkey = 'D1'", "doc_file",
                                    path("no/such/folder/out.bin")));
}

TEST_F(FileColumnTest, FileToFieldAndFieldToFileMoveExactBytes) {
  Value field;
  ASSERT_TRUE(FileToField(field, path("in.bin")));
  EXPECT_EQ(field.as_bytes(), content);
  EXPECT_FALSE(FileToField(field, path("missing.bin")));
  EXPECT_EQ(field.as_bytes(), content) << "unchanged";

  db::Recordset rs = conn().open("SELECT $1::bytea AS b, 'ação'::text AS t", {field});
  EXPECT_TRUE(FieldToFile(rs.Fields("b"), path("copy.bin")));
  EXPECT_EQ(read(path("copy.bin")), content);
  EXPECT_TRUE(FieldToFile(rs.Fields("t"), path("text.txt")));
  EXPECT_EQ(read(path("text.txt")), (db::Bytes{'a', 0xc3, 0xa7, 0xc3, 0xa3, 'o'}));
}

}  // namespace
