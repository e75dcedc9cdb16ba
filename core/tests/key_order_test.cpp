// Rows ordered by their keys in the program must come in the order the database sorts them by
// the same keys as citext, both where the program orders them and where the server does, and
// the server's sort of the keys lowered into text must give that order too.
#include "core/data/key_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/testing/database.h"

namespace {

using voq::test::DatabaseTest;

class KeyOrderTest : public DatabaseTest {};

// Each case: rows of one or two keys.
const std::vector<std::vector<std::vector<std::string>>> kCases = {
    // Case, digits of unequal length, spaces and the signs ordered in the program.
    {{"I-10"}, {"I10"}, {"i2"},         {"I.1"},       {"I/1"}, {"I 1"}, {"A"},
     {"a1"},   {"Z"},   {"0100000012"}, {"010000009"}, {"10"},  {"9"},   {"B"},
     {"b "},   {"1-0"}, {"1.0"},        {"1/0"},       {"x-a"}, {"X-"}},
    // Signs the collation orders unlike ASCII, and accents: the server orders them.
    {{"I_1"}, {"I,1"}, {"I-1"}, {"I1"}},
    {{"ÁGUA"}, {"agua2"}, {"ação"}, {"Ação2"}, {"acao1"}, {"Zé"}, {"ze"}},
    // Two keys, the second deciding between equal first ones; equal rows keep their order.
    {{"P2", "B1"}, {"p10", "A"}, {"P2", "a0"}, {"p1", "Z"}, {"P1", "z"}, {"P2", "b1"}},
    {{"P_2", "B1"}, {"P-2", "A"}, {"P_2", "a0"}},
    {{"ONE"}},
    {},
};

TEST_F(KeyOrderTest, RowsComeInTheDatabasesOrderOfTheirKeys) {
  conn().execute_script("CREATE TEMP TABLE keyed (a citext, b citext, n int)");
  for (const auto& rows : kCases) {
    const std::size_t width = rows.empty() ? 1 : rows.front().size();
    std::vector<std::vector<std::string>> keys(width);
    conn().execute_script("TRUNCATE keyed");
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t k = 0; k < width; ++k) keys[k].push_back(rows[r][k]);
      conn().execute("INSERT INTO keyed VALUES ($1, $2, $3)",
                     {db::Value(rows[r][0]), db::Value(width > 1 ? rows[r][1] : ""),
                      db::Value(static_cast<long long>(r))});
    }
    std::string expected, got;
    for (db::Recordset rs = conn().open("SELECT n FROM keyed ORDER BY a, b, n"); !rs.EOF_();
         rs.MoveNext())
      expected += rs.value(0).text_or_empty() + " ";
    for (const std::size_t r : core::citext_order(conn(), keys)) got += std::to_string(r) + " ";
    EXPECT_EQ(got, expected) << (rows.empty() ? "" : rows.front().front());
    // The server's text sort of the lowered keys gives the same order.
    std::string lowered;
    for (db::Recordset rs = conn().open("SELECT n FROM keyed ORDER BY " +
                                        core::citext_order_by({"a", "b"}) + ", n");
         !rs.EOF_(); rs.MoveNext())
      lowered += rs.value(0).text_or_empty() + " ";
    EXPECT_EQ(lowered, expected) << (rows.empty() ? "" : rows.front().front());
  }
}

}  // namespace
