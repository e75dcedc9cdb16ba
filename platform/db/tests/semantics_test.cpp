// What SQL Server did without being asked, decided once in this layer: case-blind
// texts, accent-blind searches, GUID keys however they are written, flags as 1 and 0,
// GETDATE() per statement, the empty date, and "the first row" by key.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/literal.h"
#include "platform/testing/database.h"

namespace {

using db::Value;

// Each test creates its own tables with a plain CREATE TABLE, two of them under the same name, so
// a test relies on not finding the tables of another.
class SemanticsTest : public voq::test::DatabaseTest {
 protected:
  long count(const std::string& sql, std::initializer_list<Value> params = {}) {
    return static_cast<long>(conn().open(sql, params).Fields(0).Value().as_integer());
  }
};

TEST_F(SemanticsTest, TextsCompareAndSortIgnoringLetterCase) {
  conn().execute_script(
      "CREATE TABLE sample_customer (cust_pkey citext PRIMARY KEY, cust_desc citext);"
      "INSERT INTO sample_customer VALUES ('c1', 'JOÃO DA SILVA'), ('c2', 'maria'), ('c3', "
      "'Bruno');");
  EXPECT_EQ(count("SELECT count(*) FROM sample_customer WHERE cust_desc = 'joão da silva'"), 1);
  // PostgreSQL compares a citext column with a value typed as text by the rules of text, letter
  // case included, so a match here depends on how the layer sends its parameters.
  EXPECT_EQ(count("SELECT count(*) FROM sample_customer WHERE cust_desc = $1", {Value("MARIA")}),
            1);
  EXPECT_EQ(count("SELECT count(*) FROM sample_customer WHERE cust_desc LIKE 'jo%'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM sample_customer WHERE cust_pkey IN ('C1', 'C3')"), 2);
  db::Recordset rs = conn().open("SELECT cust_pkey FROM sample_customer ORDER BY cust_desc");
  std::string order;
  for (; !rs.EOF_(); rs.MoveNext()) order += rs.Fields(0).Value().as_text();
  // Bruno, JOÃO DA SILVA, maria.
  EXPECT_EQ(order, "c3c1c2");
  // A key differing only in case is the same key.
  EXPECT_THROW(conn().execute("INSERT INTO sample_customer VALUES ('C2', 'outra')"), db::Error);
}

TEST_F(SemanticsTest, AccentBlindSearchesUseUnaccent) {
  conn().execute_script(
      "CREATE TABLE sample_customer (cust_desc citext);"
      "INSERT INTO sample_customer VALUES ('JOÃO'), ('Joao'), ('joão paulo'), ('José');");
  // Both sides go through the function, so accents may differ in the column or in the search.
  // "joao%" finds JOÃO, Joao and joão paulo; "JOÁO", with no wildcard, finds the first two.
  const char* search =
      "SELECT count(*) FROM sample_customer WHERE voq_unaccent(cust_desc) LIKE voq_unaccent($1)";
  EXPECT_EQ(count(search, {Value("joao%")}), 3);
  EXPECT_EQ(count(search, {Value("JOÁO")}), 2);
  EXPECT_EQ(count(search, {Value("%jose%")}), 1);
  EXPECT_EQ(count("SELECT count(*) FROM sample_customer WHERE cust_desc = 'joao'"), 1)
      << "plain comparison keeps accents";
}

TEST_F(SemanticsTest, GuidKeysMatchWithOrWithoutBracesAndInEitherCase) {
  conn().execute("CREATE TABLE doc (doc_pkey citext PRIMARY KEY, n int)");
  std::string key = conn().open("SELECT NEWID() AS ID").Fields("id").Value().as_text();
  std::string lower = key;
  // std::tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Keys from a combo box or an older row arrive in braces; stored, they are bare.
  conn().execute("INSERT INTO doc VALUES ($1, 1)", {Value("{" + lower + "}")});
  // The key went in as lower case in braces and must come back exactly as NEWID() gave it. This
  // comparison of strings minds letter case, though the column does not.
  EXPECT_EQ(conn().open("SELECT doc_pkey FROM doc").Fields(0).Value().as_text(), key);
  for (const std::string& written : {key, lower, "{" + key + "}", "{" + lower + "}"}) {
    SCOPED_TRACE(written);
    // Each spelling is tried as a parameter and then as a quoted literal, since the two reach the
    // server by different ways.
    EXPECT_EQ(count("SELECT count(*) FROM doc WHERE doc_pkey = $1", {Value(written)}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM doc WHERE doc_pkey = " + db::quote_text(written)), 1);
  }
}

TEST_F(SemanticsTest, FlagsAreOneAndZero) {
  conn().execute("CREATE TABLE f (id int, flag smallint, ok boolean)");
  conn().execute("INSERT INTO f VALUES (1, $1, $2)", {Value(true), Value(true)});
  // PostgreSQL does not assign a boolean to a smallint column, so the literal for a false flag
  // cannot be the word false.
  conn().execute("INSERT INTO f VALUES (2, " + db::sql_literal(Value(false)) + ", $1)",
                 {Value(false)});
  db::Recordset rs = conn().open("SELECT flag, ok FROM f ORDER BY id");
  EXPECT_EQ(rs.Fields("flag").Value().as_integer(), 1);
  EXPECT_TRUE(rs.Fields("flag").Value().to_bool());
  // A real boolean column keeps its kind and is read with as_bool(), while the smallint flag reads
  // as a number that to_bool() converts.
  EXPECT_EQ(rs.Fields("ok").Value().kind(), Value::Kind::Boolean);
  EXPECT_TRUE(rs.Fields("ok").Value().as_bool());
  rs.MoveNext();
  EXPECT_EQ(rs.Fields("flag").Value().as_integer(), 0);
  EXPECT_FALSE(rs.Fields("ok").Value().as_bool());
  EXPECT_EQ(count("SELECT count(*) FROM f WHERE flag = $1", {Value(true)}), 1);
}

TEST_F(SemanticsTest, GetDateIsTheTimeOfEachStatement) {
  // The transaction is what sets the two clocks apart: without it each statement would be a
  // transaction of its own and now() would move on as well.
  conn().begin_transaction();
  Value first = conn().open("SELECT GETDATE(), now()::timestamp").Fields(0).Value();
  conn().execute("SELECT pg_sleep(0.02)");
  db::Recordset second = conn().open("SELECT GETDATE(), now()::timestamp");
  conn().commit();
  EXPECT_GT(second.Fields(0).Value().as_date(), first.as_date());
  // Both values come from one statement, yet now() still gives the time before the sleep.
  EXPECT_LT(second.Fields(1).Value().as_date(), second.Fields(0).Value().as_date())
      << "now() is the transaction's start, GETDATE() is not";
  vb::DateTime server = conn().server_now();
  EXPECT_GE(server, second.Fields(0).Value().as_date());
}

TEST_F(SemanticsTest, AnEmptyTextWrittenAsADateIsTheEmptyDate) {
  conn().execute("CREATE TABLE d (id int, at timestamp, day date, note text)");
  // The same empty text goes to three columns, and the column's type decides what is stored:
  // 1900-01-01 in the timestamp and the date, the empty text in note.
  conn().execute("INSERT INTO d VALUES (1, $1, $2, $3)", {Value(""), Value(""), Value("")});
  db::Recordset rs = conn().open("SELECT at, day, note FROM d");
  EXPECT_EQ(rs.Fields("at").Value().as_date(), vb::DateTime::from_parts(1900, 1, 1));
  EXPECT_EQ(rs.Fields("day").Value().as_date(), vb::DateTime::from_parts(1900, 1, 1));
  EXPECT_EQ(rs.Fields("note").Value().as_text(), "") << "only dates change";
  // The rule holds for a comparison too: the empty text matches the stored 1900-01-01.
  EXPECT_EQ(count("SELECT count(*) FROM d WHERE at = $1", {Value("")}), 1);
}

TEST_F(SemanticsTest, TheFirstRowIsTheFirstByKey) {
  // The rows go in out of key order, and the UPDATE, though it changes no value, makes PostgreSQL
  // write a new version of its row. The order of storage is thus not the order of the key.
  conn().execute_script(
      "CREATE TABLE seq (site text, num int, v text, PRIMARY KEY (site, num));"
      "INSERT INTO seq VALUES ('02', 1, 'late'), ('01', 2, 'second'), ('01', 1, 'first');"
      "UPDATE seq SET v = v WHERE site = '02';");
  std::string order;
  // The table is asked for as "Seq" though it was created as seq. The columns must come in the
  // key's order, as they become the ORDER BY below.
  for (const std::string& column : conn().primary_key("Seq"))
    order += (order.empty() ? "" : ", ") + column;
  EXPECT_EQ(order, "site, num");
  // Site 01 comes before 02, and within it num 1 before 2, which gives 'first'.
  EXPECT_EQ(
      conn().open("SELECT v FROM seq ORDER BY " + order + " LIMIT 1").Fields(0).Value().as_text(),
      "first");
}

}  // namespace
