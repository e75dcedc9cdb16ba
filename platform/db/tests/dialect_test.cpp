#include "platform/db/dialect.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/testing/database.h"
#include "platform/testing/support.h"

namespace db {
namespace {

using voq::test::error_of;
using voq::test::HasSqlState;
using voq::test::Raised;

struct Case {
  const char* written;
  const char* translated;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.written; }

// Stored price and cost formulas, as they reach the server after their placeholders are filled.
class ExpressionTranslation : public ::testing::TestWithParam<Case> {};

TEST_P(ExpressionTranslation, Translates) {
  EXPECT_EQ(translate_expression(GetParam().written), GetParam().translated);
}

INSTANTIATE_TEST_SUITE_P(
    Dialect, ExpressionTranslation,
    ::testing::Values(
        // Plain arithmetic and the caller's parameters pass as they are.
        Case{"(10.00 * 1.35) / (1 - 0.18)", "(10.00 * 1.35) / (1 - 0.18)"},
        Case{"-1 + +2 * $1 % 3", "-1 + +2 * $1 % 3"},
        // ROUND on numeric, so halves go away from zero for any argument; truncation mode.
        Case{"ROUND(12.345 * 1.1, 2)", "ROUND(CAST(12.345 * 1.1 AS NUMERIC), 2)"},
        Case{"round(10.555, 2, 1)", "TRUNC(CAST(10.555 AS NUMERIC), 2)"},
        Case{"ROUND(10.555, 2, 0)", "ROUND(CAST(10.555 AS NUMERIC), 2)"},
        // Functions whose name means something else here, or nothing.
        Case{"ISNULL(NULL, 0) + 1", "COALESCE(NULL, 0) + 1"},
        Case{"LOG(8) + LOG(8, 2)", "LN(8) + LOG(CAST(2 AS NUMERIC), CAST(8 AS NUMERIC))"},
        Case{"IIF(1 > 0, 1.5, 2)", "CASE WHEN 1 > 0 THEN 1.5 ELSE 2 END"},
        Case{"REPLICATE('0', 3) + SPACE(2) + CHAR(65)",
             "voq_repeat('0', 3) || voq_repeat(' ', 2) || CHR(65)"},
        Case{"LPAD('7', 3, '0') + RPAD('a', 2)", "voq_lpad('7', 3, '0') || voq_rpad('a', 2)"},
        // Operators: ^ is exclusive or in SQL Server's dialect, !< and !> its spellings of >= and
        // <=.
        Case{"6 ^ 3", "6 # 3"},
        Case{"CASE WHEN 5 !< 3 AND 1 !> 2 THEN 1 END", "CASE WHEN 5 >= 3 AND 1 <= 2 THEN 1 END"},
        // + between texts: a literal or a text function on either side makes the chain a text.
        Case{"'Preço: ' + CAST(10.5 AS VARCHAR(10))", "'Preço: ' || CAST(10.5 AS VARCHAR(10))"},
        Case{"LTRIM(' a') + RTRIM('b ') + UPPER('c')", "LTRIM(' a') || RTRIM('b ') || UPPER('c')"},
        Case{"N'Ação' + 'x'", "'Ação' || 'x'"}, Case{"1 + 2 + 'a'", "1 || 2 || 'a'"},
        Case{"('a' + 'b') + 1", "('a' || 'b') || 1"},
        Case{"ISNULL('a', 'b') + 'c'", "COALESCE('a', 'b') || 'c'"},
        Case{"LEN('abc') + 1", "LEN('abc') + 1"},
        Case{"CASE WHEN 1 = 1 THEN 'a' + 'b' ELSE 'c' END",
             "CASE WHEN 1 = 1 THEN 'a' || 'b' ELSE 'c' END"},
        Case{"'x' = 'x' + ''", "'x' = 'x' || ''"},
        // Nothing inside quotes is touched, escaped quotes included.
        Case{"'it''s [a] + ISNULL(b) ^ 2 -- ; @x'", "'it''s [a] + ISNULL(b) ^ 2 -- ; @x'"},
        // CONVERT and CAST, with SQL Server's types and date styles.
        Case{"CONVERT(VARCHAR(10), GETDATE(), 103)",
             "CAST(to_char(GETDATE(), 'DD/MM/YYYY') AS VARCHAR(10))"},
        Case{"CONVERT(DATETIME, '25/12/2024', 103)",
             "CAST(to_timestamp('25/12/2024', 'DD/MM/YYYY') AS TIMESTAMP)"},
        Case{"CONVERT(NUMERIC(10,2), '1.5') * 2", "CAST('1.5' AS NUMERIC(10,2)) * 2"},
        Case{"CAST('1' AS MONEY) + CAST(1 AS BIT)",
             "CAST('1' AS NUMERIC(19,4)) + CAST(1 AS SMALLINT)"},
        Case{"CAST(1 AS NVARCHAR(MAX)) + CONVERT(NVARCHAR(5), 2)",
             "CAST(1 AS TEXT) || CAST(2 AS VARCHAR(5))"},
        // Date parts become the texts the prelude's functions take.
        Case{"DATEADD(dd, 30, GETDATE())", "DATEADD('day', 30, GETDATE())"},
        Case{"DATEDIFF(month, GETDATE(), DATEADD(yyyy, 1, GETDATE()))",
             "DATEDIFF('month', GETDATE(), DATEADD('year', 1, GETDATE()))"}));

// Report custom queries, whole statements.
class QueryTranslation : public ::testing::TestWithParam<Case> {};

TEST_P(QueryTranslation, Translates) {
  EXPECT_EQ(translate_sql(GetParam().written), GetParam().translated);
}

INSTANTIATE_TEST_SUITE_P(
    Dialect, QueryTranslation,
    ::testing::Values(
        // TOP becomes the LIMIT of its own statement, subqueries included.
        Case{"SELECT TOP 10 prod_pkey, prod_desc FROM Product ORDER BY prod_desc",
             "SELECT prod_pkey, prod_desc FROM Product ORDER BY prod_desc LIMIT 10"},
        Case{"SELECT DISTINCT TOP (5) a FROM t", "SELECT DISTINCT a FROM t LIMIT (5)"},
        Case{"SELECT a FROM t WHERE b IN (SELECT TOP 1 c FROM u ORDER BY d) ORDER BY a",
             "SELECT a FROM t WHERE b IN (SELECT c FROM u ORDER BY d LIMIT 1) ORDER BY a"},
        Case{"SELECT TOP 3 a FROM t /* fim */;", "SELECT a FROM t LIMIT 3"},
        // Delimited names: plain when they can be, else quoted in lower case; dbo. and hints go.
        Case{"SELECT [prod_pkey] AS [Código], p.[prod_desc] AS [Descrição do Produto] "
             "FROM [dbo].[Product] p WITH (NOLOCK, READUNCOMMITTED)",
             "SELECT prod_pkey AS Código, p.prod_desc AS \"descrição do produto\" FROM Product p"},
        Case{"SELECT [Order], \"User\", [a\"b] FROM dbo.t",
             "SELECT \"order\", \"user\", \"a\"\"b\" FROM t"},
        Case{"SELECT dbo.Fc_QIX_Pegar_Numeros(cust_cnpj) FROM Customer (NOLOCK)",
             "SELECT Fc_QIX_Pegar_Numeros(cust_cnpj) FROM Customer"},
        // Texts joined by +, national literals, ISNULL.
        Case{"SELECT cust_name + ' - ' + cust_city FROM Customer WHERE cust_name LIKE N'JOÃO%'",
             "SELECT cust_name || ' - ' || cust_city FROM Customer WHERE cust_name LIKE 'JOÃO%'"},
        Case{"SELECT a, ISNULL(b, '') + 'x' total, c + d FROM t",
             "SELECT a, COALESCE(b, '') || 'x' total, c + d FROM t"},
        Case{"SELECT CONVERT(VARCHAR(MAX), a) + b FROM t", "SELECT CAST(a AS TEXT) || b FROM t"},
        Case{"SELECT a FROM t WHERE d >= DATEADD(day, -30, GETDATE())",
             "SELECT a FROM t WHERE d >= DATEADD('day', -30, GETDATE())"},
        // Comments go; the line break after one stays, so words never run together.
        Case{"SELECT a -- código\nFROM t", "SELECT a\nFROM t"},
        Case{"SELECT a/**/FROM t", "SELECT a FROM t"},
        Case{"WITH x AS (SELECT TOP 2 a FROM t) SELECT a FROM x",
             "WITH x AS (SELECT a FROM t LIMIT 2) SELECT a FROM x"}));

struct Refusal {
  const char* text;
  const char* reason;  // a part of the message
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.text; }

// What translating `text` raised; a refusal is reported as a syntax error.
Raised refusal_of(auto translate, const std::string& text) {
  Raised raised = error_of([&] { translate(text); });
  EXPECT_THAT(raised, HasSqlState("42601"));
  return raised;
}

class RefusedExpression : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedExpression, IsRefused) {
  const std::string message = refusal_of(translate_expression, GetParam().text).description();
  EXPECT_TRUE(message.starts_with("Fórmula inválida: ")) << message;
  EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Dialect, RefusedExpression,
    ::testing::Values(
        Refusal{"", "vazia"}, Refusal{"  \n ", "vazia"},
        // More than one expression, or a statement.
        Refusal{"1; DROP TABLE product", "única expressão"}, Refusal{"1, 2", "única expressão"},
        Refusal{"1 AS x", "única expressão"}, Refusal{"1 -- resto", "comentários"},
        Refusal{"1 /* x */ + 2", "comentários"},
        // Queries and clauses.
        Refusal{"(SELECT MAX(prod_price) FROM product)", "\"SELECT\""},
        Refusal{"1 FROM product", "\"FROM\""}, Refusal{"1 INTO nova", "\"INTO\""},
        Refusal{"1 UNION ALL (2)", "\"UNION\""},
        // Functions with effects beyond their value, however they are spelled.
        Refusal{"pg_sleep(5)", "pg_sleep"}, Refusal{"\"PG_SLEEP\" (5)", "PG_SLEEP"},
        Refusal{"dbo.pg_sleep(5)", "pg_sleep"},
        Refusal{"pg_catalog.pg_terminate_backend(1)", "não permitida"},
        Refusal{"nextval('s') + setval('s', 1)", "nextval"},
        Refusal{"LENGTH(set_config('role', 'x', true))", "set_config"},
        Refusal{"lo_import('/etc/passwd')", "lo_import"},
        Refusal{"dblink_exec('x', 'y')", "dblink_exec"},
        // Only the functions the program's statements use are called at all.
        Refusal{"LENGTH(current_setting('data_directory'))",
                "função não permitida \"current_setting\""},
        Refusal{"[Current_Setting]('x')", "função não permitida \"Current_Setting\""},
        Refusal{"pg_catalog.version()", "função não permitida \"version\""},
        Refusal{"LEN(CONVERT(VARCHAR(10), inet_server_addr()))", "\"inet_server_addr\""},
        Refusal{"ABS(voq_write_probe())", "\"voq_write_probe\""},
        Refusal{"LENGTH(query_to_xml('DELETE FROM t', true, true, '')::text)", "\":\""},
        Refusal{"LENGTH(CAST(query_to_xml('DELETE FROM t', true, true, '') AS TEXT))",
                "query_to_xml"},
        // A placeholder that was never filled, and characters without a meaning here.
        Refusal{"@CUSTO_REPOSICAO * 1.2", "parâmetro não resolvido \"@CUSTO_REPOSICAO\""},
        Refusal{"$$1$$", "\"$\""}, Refusal{"1 # 2", "\"#\""}, Refusal{"{fn NOW()}", "\"{\""},
        Refusal{"0x1F + 1", "número inválido"},
        // Broken text.
        Refusal{"'abc", "não terminado"}, Refusal{"[abc", "não terminado"},
        Refusal{"1 + (2", "parênteses"}, Refusal{"1) + (2", "parênteses"},
        Refusal{"CASE WHEN 1 = 1 THEN 2", "CASE sem END"},
        Refusal{"CONVERT(VARCHAR(10), GETDATE(), 999)", "estilo 999"},
        Refusal{"CONVERT(INT, 5, 103)", "estilo 103"},
        Refusal{"DATEADD(fortnight, 1, GETDATE())", "fortnight"}));

class RefusedQuery : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedQuery, IsRefused) {
  const std::string message = refusal_of(translate_sql, GetParam().text).description();
  EXPECT_TRUE(message.starts_with("Consulta inválida: ")) << message;
  EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Dialect, RefusedQuery,
    ::testing::Values(Refusal{"SELECT 1; DROP TABLE product", "mais de um comando"},
                      Refusal{"SELECT 1;;", "mais de um comando"},
                      Refusal{"DELETE FROM product", "deve ser um SELECT"},
                      Refusal{"EXEC sp_x", "deve ser um SELECT"},
                      Refusal{"SELECT a INTO nova FROM t", "\"INTO\""},
                      Refusal{"WITH x AS (DELETE FROM t RETURNING *) SELECT * FROM x",
                              "\"DELETE\""},
                      Refusal{"SELECT pg_sleep(10)", "pg_sleep"},
                      Refusal{"SELECT TOP 10 PERCENT a FROM t", "PERCENT"},
                      Refusal{"SELECT TOP 5 WITH TIES a FROM t ORDER BY a", "WITH TIES"},
                      Refusal{"SELECT TOP 5 a FROM t UNION SELECT b FROM u", "UNION"},
                      Refusal{"SELECT a FROM t UNION SELECT TOP 5 b FROM u", "UNION"},
                      Refusal{"SELECT * FROM #temp", "\"#\""},
                      Refusal{"SELECT @@SPID", "parâmetro"},
                      Refusal{"SELECT n FROM generate_series(1, 1000000000) n", "generate_series"},
                      Refusal{"SELECT current_setting('server_version')", "current_setting"}));

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Nesting is bounded, so no stored text can exhaust the stack of the workstation reading it.
TEST(DialectNesting, DeeperThanTheLimitIsRefusedAndTheLimitItselfTranslates) {
  const std::string too_deep[] = {
      repeated("(", 30000),
      repeated("(", 30000) + "1" + repeated(")", 30000),
      repeated("ABS(", 201) + "1" + repeated(")", 201),
      repeated("CASE WHEN 1 = 1 THEN ", 201) + "1" + repeated(" END", 201),
  };
  for (const std::string& text : too_deep) {
    EXPECT_NE(refusal_of(translate_expression, text).description().find("200 níveis"),
              std::string::npos);
    EXPECT_NE(refusal_of(translate_sql, "SELECT " + text).description().find("200 níveis"),
              std::string::npos);
  }
  const std::string deepest = repeated("(", 100) + repeated("CASE WHEN 1 = 1 THEN ", 100) + "1" +
                              repeated(" END", 100) + repeated(")", 100);
  EXPECT_EQ(translate_expression(deepest), deepest);
  const std::string chain = "1" + repeated(" + 1", 30000);
  EXPECT_EQ(translate_expression(chain), chain);
}

// Formulas on the server.
class DialectEvaluation : public voq::test::DatabaseTest {
 protected:
  long count_probe() {
    return conn().open("SELECT COUNT(*) FROM probe").Fields(0).Value().to_long();
  }
  void make_probe() {
    conn().execute("CREATE TABLE probe (n int)");
    // A function that writes under a name that passes every check (an overload of an allowed
    // one): only the read-only guard stops it.
    conn().execute(
        "CREATE FUNCTION Fc_VOQ_GetNumbers(n int) RETURNS int LANGUAGE sql VOLATILE "
        "AS 'INSERT INTO probe VALUES (1); SELECT 1'");
  }
};

TEST_F(DialectEvaluation, GivesTheValueOfTranslatedFormulas) {
  struct Row {
    const char* formula;
    const char* value;
  };
  const Row rows[] = {
      {"ROUND(CAST(-2.5 AS FLOAT), 0)", "-3"},  // half away from zero, even on a double
      {"ROUND(2.345, 2)", "2,35"},              // numbers read back in the regional form
      {"ROUND(9.999, 2, 1)", "9,99"},
      {"'Total: ' + CAST(10 AS VARCHAR)", "Total: 10"},
      {"ISNULL(NULL, 5) * 2", "10"},
      {"LOG(8, 2)", "3"},
      {"IIF(2 > 1, 'sim', 'não')", "sim"},
      {"(100.00 * 1.35) / (1 - 0.10)", "150"},
      {"REPLICATE('ab', 3) + SPACE(1) + LPAD('7', 3, '0')", "ababab 007"},
      {"LEN(REPLICATE('x', 8000))", "8000"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(evaluate_expression(conn(), row.formula).to_text(), row.value) << row.formula;
  }
  const Value params[] = {Value(21)};
  EXPECT_EQ(evaluate_expression(conn(), "$1 * 2", params).to_long(), 42);
  EXPECT_TRUE(evaluate_expression(conn(), "NULL + 1").is_null());
  EXPECT_EQ(conn().transaction_depth(), 0);
}

// Texts built from a count are bounded on the server, whatever the count comes from.
TEST_F(DialectEvaluation, LongRepeatedTextsAreRefused) {
  const Value count[] = {Value(100000000)};
  for (const char* formula :
       {"LEN(REPLICATE('x', 8001 + 0 * $1))", "LEN(SPACE($1))", "LEN(REPLICATE('abc', $1))",
        "LEN(LPAD('1', $1, '0'))", "LEN(RPAD('1', $1))"}) {
    EXPECT_THAT(error_of([&] { evaluate_expression(conn(), formula, count); }),
                HasSqlState("54000"))
        << formula;
  }
  EXPECT_EQ(conn().transaction_depth(), 0);
}

TEST_F(DialectEvaluation, RefusedFormulaNeverReachesTheServer) {
  make_probe();
  EXPECT_THROW(evaluate_expression(conn(), "0; INSERT INTO probe VALUES (1)"), DialectError);
  EXPECT_THROW(evaluate_expression(conn(), "(SELECT voq_write_probe())"), DialectError);
  EXPECT_EQ(count_probe(), 0);
}

TEST_F(DialectEvaluation, FailingFormulaLeavesTheCallersTransactionUsable) {
  conn().execute("CREATE TABLE probe (n int)");
  conn().begin_transaction();
  conn().execute("INSERT INTO probe VALUES (1)");
  // Evaluated and failed on the server, not refused (a refusal would be 42601).
  EXPECT_THAT(error_of([&] { evaluate_expression(conn(), "1 / 0"); }), HasSqlState("22012"));
  EXPECT_EQ(evaluate_expression(conn(), "2 + 2").to_long(), 4);
  conn().execute("INSERT INTO probe VALUES (2)");  // still a read-write transaction
  EXPECT_EQ(conn().transaction_depth(), 1);
  conn().commit();
  EXPECT_EQ(count_probe(), 2);
}

TEST_F(DialectEvaluation, ReadOnlyGuardStopsAWriteThatPassedTheChecks) {
  make_probe();
  for (const bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction ? "inside the caller's transaction" : "on its own");
    if (in_transaction) conn().begin_transaction();
    EXPECT_THAT(error_of([&] { evaluate_expression(conn(), "Fc_VOQ_GetNumbers(1)"); }),
                HasSqlState("25006"));  // read-only transaction
    conn().execute("INSERT INTO probe VALUES (2)");
    if (in_transaction) conn().commit();
  }
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM probe WHERE n = 1").Fields(0).Value().to_long(), 0);
  EXPECT_EQ(count_probe(), 2);
}

}  // namespace
}  // namespace db
