// A price formula's error message quotes outside input, which may be long or hostile: it quotes
// at most its first 80 characters.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/price_expression.h"
#include "platform/testing/support.h"
#include "platform/vb/strings.h"

namespace {

std::string message_of(const std::function<void()>& fn) {
  return voq::test::error_of(fn).description();
}

TEST(PriceFormulaMessage, QuotesAtMostTheFirstEightyCharactersOfItsInput) {
  const std::string word = "Abc" + std::string(5000, 'x');
  const std::string number = "1" + std::string(5000, '.');
  struct Case {
    const char* what;
    std::function<void()> run;
    std::string quoted;  // what the message begins to quote
  };
  const Case cases[] = {
      {"price, unknown parameter", [&] { core::evaluate_price_formula("@" + word + " * 2", {}); },
       "@Abcxxx"},
      {"price, bad number", [&] { core::evaluate_price_formula(number, {}); }, "1....."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = message_of(c.run);
    ASSERT_FALSE(message.empty());
    EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
    EXPECT_LE(vb::Len(message), 160) << message;
    EXPECT_NE(message.find("…"), std::string::npos) << message;
  }
}

}  // namespace
