/*
 * Checks how values, parameters and identifiers are turned into SQL text, first by comparing
 * strings without a server and then by what a server reads from them. One list of cases feeds both
 * sides: a plain test compares each literal with its exact text, and a database test selects the
 * same literal and compares what comes back with the value it came from. A case added to the list
 * must therefore hold in both. The other database tests store date literals and use a quoted table
 * name in real statements.
 */
#include "platform/db/literal.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/testing/database.h"

namespace {

using db::Value;

struct LiteralCase {
  const char* what;
  Value value;
  const char* literal;
};

// Negative numbers carry parentheses so that a minus sign written before them cannot form the
// comment mark "--". Currency raw values count ten-thousandths, so 125000 is 12.5 and -1 is
// -0.0001. A backslash is not doubled, which holds for plain quoted literals under
// standard_conforming_strings. The guid lookalike is one digit short, so it keeps its braces and
// lower case.
std::vector<LiteralCase> literal_cases() {
  return {
      {"null", Value::null(), "NULL"},
      {"empty", Value(), "NULL"},
      {"true", Value(true), "1"},
      {"false", Value(false), "0"},
      {"integer", Value(42), "42"},
      {"negative integer", Value(-7), "(-7)"},
      {"double", Value(2.5), "2.5"},
      {"small double", Value(0.1), "0.1"},
      {"negative double", Value(-0.5), "(-0.5)"},
      {"currency", Value(vb::Currency::from_raw(125000)), "12.5"},
      {"currency cents", Value(vb::Currency::from_raw(-1)), "(-0.0001)"},
      {"text", Value("O'Brien"), "'O''Brien'"},
      {"backslash", Value("a\\b"), "'a\\b'"},
      {"date", Value(vb::DateTime::from_parts(2024, 3, 1, 10, 20, 30)), "'2024-03-01 10:20:30'"},
      {"date and micros", Value(vb::DateTime::from_parts(2024, 3, 1, 10, 20, 30, 250000)),
       "'2024-03-01 10:20:30.250000'"},
      {"bytes", Value(db::Bytes{0x00, 0x7f, 0xff}), "'\\x007fff'::bytea"},
      {"braced guid", Value("{a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11}"),
       "'A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11'"},
      {"guid lookalike", Value("{a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a1}"),
       "'{a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a1}'"},
  };
}

TEST(SqlLiteral, EachKindHasItsLiteral) {
  for (const auto& c : literal_cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(db::sql_literal(c.value), c.literal);
  }
}

TEST(SqlLiteral, InlinedParametersAreReadOnceEach) {
  // A literal holding "$2" is not read as a placeholder; $10 is not $1 followed by 0.
  std::vector<Value> params{Value("a'$2")};
  // From the second on, each parameter's value equals its position, so a misread shows in the
  // result: $10 taken as $1 and a 0 would give the first text followed by 0.
  for (int i = 2; i <= 10; ++i) params.emplace_back(i);
  EXPECT_EQ(db::inline_parameters("SELECT $1, $2, $10", params), "SELECT 'a''$2', 2, 10");
}

TEST(SqlLiteral, IdentifiersAndNames) {
  // The name is lowered before it is quoted, because a quoted name keeps its case while PostgreSQL
  // folds a bare one to lower case.
  EXPECT_EQ(db::quote_identifier("VOQ_User"), "\"voq_user\"");
  EXPECT_EQ(db::quote_identifier("a\"b; drop"), "\"a\"\"b; drop\"");
  struct Case {
    const char* name;
    bool plain;
  };
  // One dot may join two non-empty parts, and a leading digit, a space, a quote or an accented
  // letter rules the name out.
  const Case cases[] = {{"VOQ_User", true}, {"dbo.sp_x", true}, {"_x1", true},     {"1abc", false},
                        {"a.b.c", false},   {"a b", false},     {"x;drop", false}, {"", false},
                        {"a.", false},      {".a", false},      {"\"x\"", false},  {"ação", false}};
  for (const Case& c : cases) EXPECT_EQ(db::is_plain_identifier(c.name), c.plain) << c.name;
}

class LiteralDbTest : public voq::test::DatabaseTest {};

// What the server reads from each literal is the value written.
TEST_F(LiteralDbTest, TheServerReadsBackTheValueWritten) {
  for (const auto& c : literal_cases()) {
    SCOPED_TRACE(c.what);
    Value back = conn().open("SELECT " + db::sql_literal(c.value) + " AS v").Fields("v").Value();
    // An empty Value is written as NULL, so it comes back as null and not as empty.
    if (c.value.is_empty()) {
      EXPECT_TRUE(back.is_null());
    } else if (c.value.kind() == Value::Kind::Boolean) {
      // Booleans are written as 1 and 0, so the server returns a number and not a boolean.
      EXPECT_EQ(back.as_integer(), c.value.as_bool() ? 1 : 0);
    } else if (c.value.kind() == Value::Kind::Bytes) {
      EXPECT_EQ(back.as_bytes(), c.value.as_bytes());
    } else if (c.value.kind() == Value::Kind::Date) {
      EXPECT_EQ(back.kind(), Value::Kind::Text) << "an untyped literal reads as text";
      // The cast gives the literal a type, so that the second reading comes back as a date and can
      // be compared with the original.
      back = conn().open("SELECT " + db::sql_literal(c.value) + "::timestamp").Fields(0).Value();
      EXPECT_EQ(back.as_date(), c.value.as_date());
    } else if (c.value.is_null()) {
      EXPECT_TRUE(back.is_null());
    } else if (c.value.kind() == Value::Kind::Text && db::bare_guid(c.value.as_text())) {
      // A braced guid returns bare and in upper case, so the expected text is taken from bare_guid
      // and not from the value. This branch has to stand before the general comparison, which
      // would fail on the changed text; the lookalike falls through to it.
      EXPECT_EQ(back.as_text(), *db::bare_guid(c.value.as_text()));
    } else {
      EXPECT_TRUE(back.equal(c.value)) << back.text_or_empty();
    }
  }
  // A negative number after a minus sign is a subtraction, not the start of a comment.
  EXPECT_EQ(conn()
                .open("SELECT 5 -" + db::sql_literal(Value(-3)) + " AS v")
                .Fields(0)
                .Value()
                .as_integer(),
            8);
}

TEST_F(LiteralDbTest, DateLiteralsReadAnEmptyTextAsTheEmptyDate) {
  conn().execute("CREATE TABLE d (id int, at timestamp)");
  struct Case {
    Value value;
    const char* stored;  // nullptr: NULL
  };
  // Empty and blank texts become 1900-01-01, while null and empty values stay NULL. A date given
  // as text is read day first: 29/02/2024 is stored as 2024-02-29.
  const Case cases[] = {
      {Value(""), "1900-01-01 00:00:00"},
      {Value("   "), "1900-01-01 00:00:00"},
      {Value::null(), nullptr},
      {Value(), nullptr},
      {Value(vb::DateTime::from_parts(2024, 2, 29, 8, 0, 0)), "2024-02-29 08:00:00"},
      {Value("29/02/2024"), "2024-02-29 00:00:00"},
  };
  int id = 0;
  for (const Case& c : cases) {
    conn().execute("INSERT INTO d VALUES (" + std::to_string(++id) + ", " +
                   db::sql_date_literal(c.value) + ")");
    Value at = conn().open("SELECT at::text FROM d WHERE id = $1", {Value(id)}).Fields(0).Value();
    if (c.stored) {
      EXPECT_EQ(at.as_text(), c.stored) << id;
    } else {
      EXPECT_TRUE(at.is_null()) << id;
    }
  }
}

TEST_F(LiteralDbTest, QuotedIdentifierNamesTheTableTheBareNameNames) {
  conn().execute("CREATE TABLE VOQ_Sample (samp_pkey text)");
  // The unquoted CREATE TABLE made voq_sample. Quoting the name with its capitals kept would look
  // for a different table, and the insert would fail.
  conn().execute("INSERT INTO " + db::quote_identifier("VOQ_Sample") + " VALUES ('x')");
  EXPECT_EQ(conn().open("SELECT count(*) FROM voq_sample").Fields(0).Value().as_integer(), 1);
}

}  // namespace
