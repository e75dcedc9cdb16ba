// A price formula's error message quotes outside input, which may be long or hostile: it quotes
// at most its first 80 characters.
#include <gtest/gtest.h>

#include <string>

#include "core/money/price_expression.h"
#include "platform/testing/support.h"

namespace {

TEST(PriceFormulaMessage, QuotesAtMostTheFirstEightyCharactersOfItsInput) {
  const std::string word = "Abc" + std::string(5000, 'x');
  const std::string number = "1" + std::string(5000, '.');
  voq::test::expect_quoted_briefly({
      {"price, unknown parameter", [&] { core::evaluate_price_formula("@" + word + " * 2", {}); },
       "@Abcxxx"},
      {"price, bad number", [&] { core::evaluate_price_formula(number, {}); }, "1....."},
  });
}

}  // namespace
