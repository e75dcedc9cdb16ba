// The commission base by discount: the bracket with the largest discount not above the average
// discount, rounded to two decimals in decimal; 100 below every bracket, with an empty table,
// or when a bracket without a discount is there.
#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "platform/vb/error.h"
#include "registers/seller/Cls_Comission.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

class SellerCommissionTest : public finance_register_test::FinanceRegisterTest {
 protected:
  void brackets(const std::string& values) {
    conn().execute("DELETE FROM Comission_Table_Discount");
    if (!values.empty()) {
      conn().execute(
          "INSERT INTO Comission_Table_Discount (ctds_discount_perc, ctds_comission_base_perc)"
          " VALUES " +
          values);
    }
  }
  double base(double discount) {
    double d = discount;
    const double result = Cls_Comission().Get_Base_Real_Comissao(d);
    EXPECT_EQ(d, discount);
    return result;
  }
};

TEST_F(SellerCommissionTest, TheLargestBracketNotAboveTheRoundedDiscountWins) {
  struct Case {
    const char* brackets;
    double discount;
    double base;
  } cases[] = {
      {"", 7.5, 100},
      {"(0, 100), (5, 90), (10, 75)", 0, 100},
      {"(0, 100), (5, 90), (10, 75)", 4.99, 100},
      {"(0, 100), (5, 90), (10, 75)", 4.994, 100},
      {"(0, 100), (5, 90), (10, 75)", 4.996, 90},
      {"(0, 100), (5, 90), (10, 75)", 5, 90},
      {"(0, 100), (5, 90), (10, 75)", 7.5, 90},
      {"(0, 100), (5, 90), (10, 75)", 37, 75},
      {"(0, 100), (5, 90), (10, 75)", -3, 100},
      {"(2, 95), (8, 80)", 1, 100},
      {"(2, 95.5), (8, 80)", 2.004, 95.5},
      {"(NULL, 50), (0, 80), (5, 70)", 7, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.brackets) + " @ " + std::to_string(c.discount));
    brackets(c.brackets);
    EXPECT_DOUBLE_EQ(base(c.discount), c.base);
  }
  // Many lines read the brackets once and give the same answers.
  brackets("(0, 100), (5, 90), (10, 75)");
  const std::vector<double> discounts{4.996, 4.994, 12, -1};
  EXPECT_EQ(Cls_Comission().bases_for(discounts), (std::vector<double>{90, 100, 75, 100}));
}

TEST_F(SellerCommissionTest, ABracketThatAppliesWithoutABaseIsRaisedToTheCaller) {
  brackets("(0, 100), (5, NULL)");
  EXPECT_DOUBLE_EQ(base(4), 100);
  EXPECT_EQ(voq::test::error_of([&] { base(6); }), vb::kInvalidUseOfNull);
}

}  // namespace
