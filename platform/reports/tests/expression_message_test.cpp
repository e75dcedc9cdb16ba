// A report formula's error message quotes outside input, which may be long or hostile: it quotes
// at most its first 80 characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/reports/expression.h"
#include "platform/testing/support.h"

namespace {

TEST(ReportFormulaMessage, QuotesAtMostTheFirstEightyCharactersOfItsInput) {
  const std::string word = "Abc" + std::string(5000, 'x');
  voq::test::expect_quoted_briefly({
      {"report, unknown name", [&] { reports::parse_formula(word + " + 1"); }, "bcxxx"},
      {"report, left over", [&] { reports::parse_formula("1 " + word); }, "bcxxx"},
      {"report, bad date", [&] { reports::parse_formula("#" + word + "#"); }, "#Abcxxx"},
  });
}

}  // namespace
