// Any text written through the quoting routines or as a parameter reads back byte for byte.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/literal.h"
#include "platform/testing/database.h"

namespace {

using db::Value;

// Each entry goes for a way quoting can fail: quote marks and backslashes at either end, text that
// looks like a placeholder, a dollar quote, an escape or a comment, and characters of several
// bytes. A new entry must be valid text without a zero byte, which PostgreSQL cannot store. A real
// braced guid does not fit here, since sql_literal writes it bare and in upper case and it would
// not read back identical.
std::vector<std::string> hostile_texts() {
  std::string long_text;
  while (long_text.size() < 10'000) long_text += "ação 'x' \\ \"y\" 😀 ";
  return {
      "",
      "'",
      "''",
      "\\",
      "\\'",
      "'\\",
      "it's",
      "'; DROP TABLE hostile; --",
      "x' OR '1'='1",
      "$1",
      "$$ dollar $$",
      "E'\\x41'",
      "\\x41",
      "%_*?[AÃÁÀÂÄ]",
      "-- comment",
      "/* comment */",
      "\"double\" \"\"quotes\"\"",
      "line\nbreak\r\nand\ttab",
      "ação, pão, coração, ÀÉÎÕÜ çÇ ñ",
      "😀👍🏽 👨‍👩‍👧 emoji",
      "zero\u200bwidth and \u00a0 no-break",
      "{not-a-guid}",
      "    leading and trailing    ",
      long_text,
  };
}

class HostileTextTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The citext column compares without regard to case but keeps the text as written, so both
    // columns can be held to the same bytes.
    conn().execute("CREATE TABLE hostile (id int PRIMARY KEY, plain text, folded citext)");
  }
};

TEST_F(HostileTextTest, TextsReadBackIdenticalThroughQuotingAndParameters) {
  auto texts = hostile_texts();
  int id = 0;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    // Three rows per text, one for each way of writing it: the first text takes ids 1, 2 and 3,
    // the second 4, 5 and 6.
    int quoted = ++id, bound = ++id, literal = ++id;
    conn().execute("INSERT INTO hostile VALUES (" + std::to_string(quoted) + ", " +
                   db::quote_text(text) + ", " + db::quote_text(text) + ")");
    conn().execute("INSERT INTO hostile VALUES ($1, $2, $3)",
                   {Value(bound), Value(text), Value(text)});
    conn().execute("INSERT INTO hostile VALUES (" + std::to_string(literal) + ", " +
                   db::sql_literal(Value(text)) + ", " + db::sql_literal(Value(text)) + ")");
    for (int row : {quoted, bound, literal}) {
      db::Recordset rs =
          conn().open("SELECT plain, folded FROM hostile WHERE id = $1", {Value(row)});
      ASSERT_FALSE(rs.EOF_());
      EXPECT_EQ(rs.Fields("plain").Value().as_text(), text) << row;
      EXPECT_EQ(rs.Fields("folded").Value().as_text(), text) << row;
    }
    // The text also finds its rows when it is the value searched for.
    EXPECT_EQ(conn()
                  .open("SELECT count(*) FROM hostile WHERE plain = " + db::quote_text(text))
                  .Fields(0)
                  .Value()
                  .as_integer(),
              3);
    // This count stays at 3 only while no two entries differ by case alone, because citext would
    // find the rows of both.
    EXPECT_EQ(conn()
                  .open("SELECT count(*) FROM hostile WHERE folded = $1", {Value(text)})
                  .Fields(0)
                  .Value()
                  .as_integer(),
              3);
  }
  // A full count also shows that the DROP TABLE text was stored as data and not run.
  EXPECT_EQ(conn().open("SELECT count(*) FROM hostile").Fields(0).Value().as_integer(),
            static_cast<long>(texts.size() * 3));
}

}  // namespace
