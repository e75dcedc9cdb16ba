// Due dates of stored installments, counted again from today when asked, and the change of a
// stored order's payment plan.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/clock_pin.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderDueDateTest : public SellOrderTest {
 protected:
  // A stored order under the payment condition with `deviation` and one installment.
  std::string installment(const std::string& deviation, int days, int type = 1) {
    conn().execute("DELETE FROM Installmenting WHERE tall_pkey = 'T1'");
    conn().execute("INSERT INTO Installmenting (tall_pkey, tall_desvio) VALUES ('T1', $1)",
                   {db::Value(deviation)});
    auto o = order("C1", "SERV");
    o->Tall_Fkey = "T1";
    auto a = std::make_shared<Cls_Sell_Account>();
    a->Sequ = 1;
    a->Days = days;
    a->Type_Days = type;
    a->Perc = 100;
    a->ToDate = vb::DateTime::from_parts(2024, 3, 10, 14, 30, 0);
    o->AddAccount(a);
    EXPECT_TRUE(o->Save());
    return scalar("SELECT seto_pkey FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
                  {o->Pkey});
  }
};

TEST_F(SellOrderDueDateTest, DueDatesAreStoredOrCountedAgainFromToday) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 1, 10, 9, 0, 0),
                            {&Session().Connection()});
  struct Case {
    std::string deviation;
    int days, type;
    bool recount;
    vb::DateTime expected;
  } cases[] = {
      {"", 30, 1, false, vb::DateTime::from_parts(2024, 3, 10)},
      {"", 0, 1, true, vb::DateTime::from_parts(2024, 1, 10)},
      {"", 30, 1, true, vb::DateTime::from_parts(2024, 2, 9)},
      {"", 31, 1, true, vb::DateTime::from_parts(2024, 2, 12)},  // Saturday → Monday
      {"DFM", 30, 1, true, vb::DateTime::from_parts(2024, 3, 1)},
      {"", 5, 2, true, vb::DateTime::from_parts(2024, 1, 17)},  // working days
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviation + std::to_string(c.days));
    const std::string key = installment(c.deviation, c.days, c.type);
    EXPECT_EQ(Cls_Sell_Order().GetDueDate(key, c.recount), c.expected);
  }
  EXPECT_EQ(Cls_Sell_Order().GetDueDate("NENHUMA", true), vb::DateTime());
}

TEST_F(SellOrderDueDateTest, AChangedPaymentPlanReplacesTheStoredOneAtTheStoredValue) {
  const std::string old = installment("", 30);
  const std::string order_key =
      scalar("SELECT seto_vivi_fkey FROM Sell_Order_ToReceive WHERE seto_pkey = $1", {old});
  Cls_Sell_Order change;
  EXPECT_FALSE(change.Alterar_Condicao_Pagamento());
  change.Pkey = order_key;
  change.Valu = vb::Currency::from_units(1);  // the stored 1000 counts
  for (int n : {1, 2}) {
    auto a = std::make_shared<Cls_Sell_Account>();
    a->Sequ = n;
    a->Perc = 50;
    change.AddAccount(a);
  }
  ASSERT_TRUE(change.Alterar_Condicao_Pagamento());
  EXPECT_EQ(scalar("SELECT string_agg(seto_sequ || '=' || trim_scale(seto_valu), ',' ORDER BY"
                   " seto_sequ) FROM Sell_Order_ToReceive"),
            "01=500,02=500");
}

}  // namespace
}  // namespace sales::test
