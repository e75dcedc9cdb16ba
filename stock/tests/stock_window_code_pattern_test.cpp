// Product code patterns: the next code of a mask from the highest number the fitting codes use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "stock/codes/code_pattern.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using voq::test::error_of;

class CodePatternTest : public StockAreaTest {
 protected:
  void pattern(const std::string& key, const std::string& mask, int s, int n, int one_off = 0,
               const std::string& desc = "", const std::string& alias = "") {
    conn().execute(
        "INSERT INTO Product_Code_Schema (paco_pkey, paco_mask, paco_init_posi, paco_posi_leng,"
        " paco_use_descartavel, paco_desc_sugerida, paco_alia_sugerida) VALUES ($1, $2, $3::int,"
        " $4::int, $5::int, $6, $7)",
        {db::Value(key), db::Value(mask), db::Value(s), db::Value(n), db::Value(one_off),
         db::Value(desc), db::Value(alias)});
  }
  void code(const std::string& key, const std::string& family = "01010101") {
    product(key, family);
  }
  std::string next(const std::string& key) {
    std::string desc = "?", alias = "?";
    return GetCode_Schema(key, desc, alias);
  }
};

TEST_F(CodePatternTest, NextCodeFollowsTheHighestNumberOfTheFittingCodes) {
  pattern("PRD", "  PRD????  ", 4, 4, 0, " Parafuso ", "PARAF");
  pattern("AZ", "A-???-Z", 3, 3);
  pattern("ONE", "PRD????", 4, 4, 1);
  for (const char* c : {"PRD0041", "PRD0107", "PRD12.5", "PRD1,50", "PRD1e05", "XRD0500"}) code(c);
  code("PRD0900", "01999999");  // a direct-sale product: counts only for a one-off pattern
  std::string desc, alias;
  EXPECT_EQ(GetCode_Schema("PRD", desc, alias), "PRD0108");
  EXPECT_EQ(desc + "|" + alias, "Parafuso|PARAF");
  EXPECT_EQ(next("ONE"), "PRD0901");
  EXPECT_EQ(next("AZ"), "A-001-Z");
  code("A-041-Z");
  code("A-077-Y");  // another suffix
  EXPECT_EQ(next("AZ"), "A-042-Z");
}

TEST_F(CodePatternTest, UnknownOrExhaustedPatternsRaise) {
  pattern("TWO", "X??", 2, 2);
  code("X99");
  EXPECT_THAT(error_of([&] { next("TWO"); }).description(),
              ::testing::HasSubstr("não tem mais números livres"));
  std::string desc = "antes", alias = "antes";
  EXPECT_EQ(error_of([&] { GetCode_Schema("NO-SUCH", desc, alias); }), 5);
  EXPECT_EQ(desc + alias, "antesantes");
}

}  // namespace
}  // namespace stock::test
