#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include "platform/testing/database.h"

namespace {

class ConnectionTest : public voq::test::DatabaseTest {};

TEST_F(ConnectionTest, Smoke) {
  db::Recordset rs = conn().open("SELECT 1 AS one, 'x'::citext AS Name, $1::int AS p", {db::Value(5)});
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Fields("ONE").Value().as_integer(), 1);
  EXPECT_EQ(rs.Fields("name").Value().as_text(), "x");
  EXPECT_EQ(rs.Fields("p").Value().as_integer(), 5);
}

}  // namespace
