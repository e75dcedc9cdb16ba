// The server functions of the SQL prelude, as statements call them.
#include <gtest/gtest.h>

#include <future>
#include <regex>

#include "platform/db/connection.h"
#include "platform/db/schema_bundle.h"
#include "platform/db/schema_installer.h"
#include "platform/testing/database.h"
#include "platform/testing/support.h"

namespace {

using db::Value;

class PreludeTest : public voq::test::DatabaseTest {
 protected:
  // The cast to text lets results of different types be compared with one kind of expected value,
  // and a NULL result stays NULL through it.
  Value eval(const std::string& expression) {
    return conn().open("SELECT (" + expression + ")::text AS v").Fields("v").Value();
  }
};

TEST_F(PreludeTest, FunctionsGiveWhatTheStatementsExpect) {
  struct Case {
    const char* expression;
    const char* result;  // nullptr: NULL
  };
  // DATEDIFF counts the boundaries crossed, not the time elapsed: 23:59 to 00:01 the next day is 1
  // day. Weeks begin on Sunday, so 2024-01-06 falls in week 1 and 2024-01-07 in week 2. DATEADD
  // keeps to the last day of a shorter month, taking January 31 to February 29, and drops the
  // fraction of its count, so 1.9 seconds adds 1. LEN counts characters and ignores trailing
  // spaces but not leading ones. Fc_QIX_Zero pads to the width and never cuts: 12345 at width 3
  // stays whole.
  const Case cases[] = {
      {"ISNULL(NULL::int, 3)", "3"},
      {"ISNULL(5, 3)", "5"},
      {"ISNULL(NULL::numeric(19,4), 0)", "0"},
      {"ISNULL(NULL::citext, '')", ""},
      {"ISNULL(NULL::timestamp, '2024-01-01')", "2024-01-01 00:00:00"},
      {"ISNULL(NULL, NULL)", nullptr},
      {"LEN('abc  ')", "3"},
      {"LEN('  ação')", "6"},
      {"LEN('')", "0"},
      {"LEN(12345)", "5"},
      {"LEN(NULL)", nullptr},
      {"ISNUMERIC('123')", "1"},
      {"ISNUMERIC(' -1.5e3 ')", "1"},
      {"ISNUMERIC('$12')", "1"},
      {"ISNUMERIC('.5')", "1"},
      {"ISNUMERIC('12a')", "0"},
      {"ISNUMERIC('')", "0"},
      {"ISNUMERIC('.')", "0"},
      {"ISNUMERIC(NULL::text)", "0"},
      {"ISNUMERIC(42)", "1"},
      {"CHARINDEX('B', 'abcabc')", "2"},
      {"CHARINDEX('b', 'abcabc', 3)", "5"},
      {"CHARINDEX('ÇÃ', 'ação')", "2"},
      {"CHARINDEX('z', 'abc')", "0"},
      {"CHARINDEX('', 'abc')", "0"},
      {"CHARINDEX('a', 'abc', 0)", "1"},
      {"CHARINDEX(NULL, 'abc')", nullptr},
      {"DATEADD('day', 1, '2024-02-28')", "2024-02-29 00:00:00"},
      {"DATEADD('dd', -1, '2024-03-01 10:00')", "2024-02-29 10:00:00"},
      {"DATEADD('month', 1, '2024-01-31')", "2024-02-29 00:00:00"},
      {"DATEADD('yyyy', 1, '2024-02-29')", "2025-02-28 00:00:00"},
      {"DATEADD('q', 1, '2024-01-15')", "2024-04-15 00:00:00"},
      {"DATEADD('week', 2, '2024-01-01')", "2024-01-15 00:00:00"},
      {"DATEADD('hh', 25, '2024-01-01')", "2024-01-02 01:00:00"},
      {"DATEADD('mi', 90, '2024-01-01')", "2024-01-01 01:30:00"},
      {"DATEADD('s', 1.9, '2024-01-01')", "2024-01-01 00:00:01"},
      {"DATEADD('day', 1, '2024-01-01'::date)", "2024-01-02 00:00:00"},
      {"DATEDIFF('day', '2024-01-01 23:59', '2024-01-02 00:01')", "1"},
      {"DATEDIFF('day', '2024-03-10', '2024-03-01')", "-9"},
      {"DATEDIFF('month', '2024-01-31', '2024-02-01')", "1"},
      {"DATEDIFF('year', '2023-12-31', '2024-01-01')", "1"},
      {"DATEDIFF('quarter', '2024-03-31', '2024-04-01')", "1"},
      {"DATEDIFF('week', '2024-01-06', '2024-01-07')", "1"},  // Saturday to Sunday
      {"DATEDIFF('week', '2024-01-07', '2024-01-13')", "0"},
      {"DATEDIFF('hour', '2024-01-01 10:59', '2024-01-01 11:00')", "1"},
      {"DATEDIFF('minute', '2024-01-01 10:00:59', '2024-01-01 10:01:00')", "1"},
      {"DATEDIFF('second', '2024-01-01', '2024-01-02')", "86400"},
      {"DATEDIFF('ms', '2024-01-01 00:00:00.9995', '2024-01-01 00:00:01')", "1"},
      {"DATEPART('weekday', '2024-01-07')", "1"},  // a Sunday
      {"DATEPART('dw', '2024-01-13')", "7"},
      {"DATEPART('week', '2024-01-06')", "1"},
      {"DATEPART('wk', '2024-01-07')", "2"},
      {"DATEPART('dayofyear', '2024-12-31')", "366"},
      {"DATEPART('quarter', '2024-08-01')", "3"},
      {"DATEPART('hour', '2024-01-01 13:45:10')", "13"},
      {"DATEPART('ms', '2024-01-01 10:00:05.1234')", "123"},
      {"YEAR('2024-05-06 10:00')", "2024"},
      {"MONTH('2024-05-06')", "5"},
      {"DAY('2024-05-06'::date)", "6"},
      {"voq_unaccent('JOÃO Ávila Çà')", "joao avila ca"},
      {"dbo.Fc_QIX_Pegar_Numeros('12.345.678/0001-90')", "12345678000190"},
      {"Fc_QIX_Pegar_Numeros('abc')", ""},
      {"dbo.Fc_VOQ_GetNumbers('2106.90.00')", "21069000"},
      {"dbo.Fc_QIX_Zero(57, 10)", "0000000057"},
      {"dbo.FC_QIX_Zero('7', 3)", "007"},
      {"dbo.Fc_Qix_Zero(12345, 3)", "12345"},
      {"Fc_QIX_Zero(57.0000::numeric(19,4), 4)", "0057"},
      {"dbo.Fc_QIX_Zero(NULL::int, 4)", nullptr},
      {"dbo.Fc_VOQ_Formatar_Telefone('11987654321')", "(11) 98765-4321"},
      {"dbo.Fc_VOQ_Formatar_Telefone('(11) 3456.7890')", "(11) 3456-7890"},
      {"dbo.Fc_VOQ_Formatar_Telefone('34567890')", "3456-7890"},
      {"dbo.Fc_VOQ_Formatar_Telefone('987654321')", "98765-4321"},
      {"dbo.Fc_VOQ_Formatar_Telefone(' ramal 12 ')", "ramal 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    Value v = eval(c.expression);
    if (c.result) {
      EXPECT_EQ(v.text_or_empty(), c.result);
      // An expected empty text, such as the digits of 'abc', must be a real empty text; this check
      // tells it apart from NULL.
      EXPECT_FALSE(v.is_null());
    } else {
      EXPECT_TRUE(v.is_null()) << v.text_or_empty();
    }
  }
  // A unit the date functions do not know, the empty one included, must raise SQLSTATE 22023
  // (invalid parameter value) instead of giving NULL or falling back to some default unit.
  for (const char* bad : {"DATEADD('fortnight', 1, GETDATE())",
                          "DATEDIFF('x', GETDATE(), GETDATE())", "DATEPART('', GETDATE())"}) {
    EXPECT_THAT(voq::test::error_of([&] { eval(bad); }), voq::test::HasSqlState("22023")) << bad;
  }
}

TEST_F(PreludeTest, NewIdIsAnUpperCaseGuidWithoutBraces) {
  // One statement asks for all 100 ids, so the function has to run anew for each row. If the
  // server could evaluate it once and reuse the result, the rows would share an id and the set
  // below would hold fewer than 100.
  db::Recordset rs = conn().open("SELECT NEWID() AS ID FROM generate_series(1, 100)");
  std::set<std::string> seen;
  const std::regex guid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The field is asked for as Id although the statement says ID, so this also relies on field
    // names being found without regard to case.
    std::string id = rs.Fields("Id").Value().as_text();
    EXPECT_TRUE(std::regex_match(id, guid)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST_F(PreludeTest, PassPhraseEncryptionGivesTheTextBackOnlyToItsPassPhrase) {
  conn().execute("CREATE TABLE u (pass bytea)");
  // The pass phrase and the text travel as parameters, so the quote mark and the ç in the text
  // reach the function unaltered.
  conn().execute("INSERT INTO u VALUES (ENCRYPTBYPASSPHRASE($1, $2))",
                 {Value("frase secreta"), Value("minhaSenha'ç")});
  auto decrypt = [&](const char* phrase) {
    return conn()
        .open("SELECT CAST(DECRYPTBYPASSPHRASE($1, pass) AS varchar) FROM u", {Value(phrase)})
        .Fields(0)
        .Value();
  };
  EXPECT_EQ(decrypt("frase secreta").as_text(), "minhaSenha'ç");
  // A wrong pass phrase gives NULL and not an error, so a caller has to test for NULL to learn
  // that it did not match.
  EXPECT_TRUE(decrypt("frase errada").is_null());
  EXPECT_TRUE(decrypt("").is_null());
  // The escape encoding leaves printable ASCII as it is, so a password stored in the clear would
  // be found at a position above 0. The search leaves out the final ç, whose bytes this encoding
  // would rewrite.
  EXPECT_EQ(conn()
                .open("SELECT position('minhaSenha' IN encode(pass, 'escape')) FROM u")
                .Fields(0)
                .Value()
                .as_integer(),
            0)
      << "stored enciphered";
  // Two bytes are too short to be an enciphered text; such input gives NULL too, as does a NULL
  // column.
  EXPECT_TRUE(eval("DECRYPTBYPASSPHRASE('x', '\\x0102'::bytea)").is_null());
  EXPECT_TRUE(eval("DECRYPTBYPASSPHRASE('x', NULL)").is_null());
}

// The short code reads the products table when it runs; a table of this test's own stands in.
TEST_F(PreludeTest, ProductShortCodesAreNumberedWithoutCollisions) {
  // The search path belongs to one session, so each connection that calls the function has to run
  // this script, or product would not resolve to the test's table. IF NOT EXISTS lets the second
  // connection run it again.
  const char* setup =
      "CREATE SCHEMA IF NOT EXISTS shortcode_test;"
      "SET search_path = shortcode_test, public;";
  conn().execute_script(setup);
  // Only '7' is a number here: the next code is 8, so neither X12 nor the NULL disturbs the
  // numbering.
  conn().execute_script(
      "CREATE TABLE shortcode_test.product (prod_pkey text PRIMARY KEY, prod_codigo_resumido "
      "citext);"
      "INSERT INTO product VALUES ('a', '7'), ('b', 'X12'), ('c', NULL);");
  EXPECT_EQ(eval("dbo.Fc_VOQ_GetProd_Codigo_Resumido()").as_text(), "8");

  // The wait under test is between two sessions, so the second insert needs a connection of its
  // own.
  db::Connection other(params());
  other.execute_script(setup);
  const char* insert = "INSERT INTO product VALUES ($1, dbo.Fc_VOQ_GetProd_Codigo_Resumido())";
  conn().begin_transaction();
  // This takes code 8 and leaves the transaction open, so the other session cannot yet see the
  // row.
  conn().execute(insert, {Value("d")});
  // The async policy starts the insert on its own thread at once. A deferred task would not run
  // until get, and wait_for would report deferred instead of timeout.
  auto second = std::async(std::launch::async, [&] {
    other.execute(insert, {Value("e")});  // waits for the first transaction
  });
  // A timeout here means the insert is still blocked. Without that wait both sessions would see 7
  // as the last number and both would take 8.
  EXPECT_EQ(second.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  // The commit must come before get: the insert waits for this transaction, and get waits for the
  // insert, so the other order would hang. get also rethrows whatever the insert raised.
  conn().commit();
  second.get();
  db::Recordset rs = conn().open(
      "SELECT prod_codigo_resumido FROM product WHERE prod_pkey IN ('d', 'e') ORDER BY prod_pkey");
  EXPECT_EQ(rs.Fields(0).Value().as_text(), "8");
  rs.MoveNext();
  EXPECT_EQ(rs.Fields(0).Value().as_text(), "9");
}

TEST_F(PreludeTest, ReapplyingThePreludeChangesNothing) {
  const auto& bundle = db::schema_bundle();
  // The test runs the first script of the bundle by position, so it stops here if that is not the
  // prelude.
  ASSERT_EQ(bundle.front().name, db::kPreludeFile);
  // The citext column ties this table to a type that must survive the second run. The lower-case
  // search further down finds 'ABC' only if the row is still there and the column still compares
  // without regard to case.
  conn().execute("CREATE TABLE keep (k citext)");
  conn().execute("INSERT INTO keep VALUES ('ABC')");
  conn().begin_transaction();
  conn().execute_script(bundle.front().sql);
  conn().commit();
  EXPECT_EQ(conn().open("SELECT count(*) FROM keep WHERE k = 'abc'").Fields(0).Value().as_integer(),
            1);
  // The functions must still answer after their definitions have been run a second time.
  EXPECT_EQ(eval("ISNULL(NULL::int, 1)").as_text(), "1");
}

}  // namespace
