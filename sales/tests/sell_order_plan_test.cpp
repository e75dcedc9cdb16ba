// The payment plan and participants a saved order writes: installment values and sequence
// texts, card instalments counted in days from the server's date, participants' payment
// conditions, rebate percentages, and the whole plan replaced at every save.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/testing/clock_pin.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderPlanTest : public SellOrderTest {
 protected:
  static std::shared_ptr<Cls_Sell_Account> installment(int sequ, double perc, double surcharge) {
    auto a = std::make_shared<Cls_Sell_Account>();
    a->Sequ = sequ;
    a->Perc = perc;
    a->Perc_Acres = surcharge;
    a->ToDate = vb::DateTime::from_parts(2024, 7, 1);
    return a;
  }
};

TEST_F(SellOrderPlanTest, InstallmentsCardInstalmentsAndParticipantsAreWrittenAsGiven) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 6, 10, 23, 50, 0),
                            {&Session().Connection()});
  auto o = order();  // Valu 1000
  o->AddAccount(installment(3, 50, 10));
  o->AddAccount(installment(12, 50, 0));
  o->AddAccount(installment(100, 33.3333, 0));
  auto card = std::make_shared<Cls_CashDesk_Payment>();
  card->Crca_Pkey = "VISA";
  card->Cartao_Parcela_Final = 3;
  // Due yesterday, today at another hour, and in 30 days.
  for (const vb::DateTime due :
       {vb::DateTime::from_parts(2024, 6, 9), vb::DateTime::from_parts(2024, 6, 10, 1, 0, 0),
        vb::DateTime::from_parts(2024, 7, 10)}) {
    card->Desdobramento.push_back({.Vencimento = due, .Percentual = 33.3, .Valor = 10});
  }
  o->AddAccount(installment(4, 0, 0), card);

  for (const char* tall : {"", "  ", "01", "T001 "}) {
    auto p = std::make_shared<Cls_Sell_Participante>();
    p->Dist_Pkey = "D" + std::to_string(o->Participantes().size());
    p->Tall_Pkey = tall;
    p->Comissao = 2.5;
    o->AddParticipante(p);
  }
  ASSERT_TRUE(o->Save());

  EXPECT_EQ(scalar("SELECT string_agg(seto_sequ || '=' || trim_scale(seto_valu), ',' ORDER BY"
                   " seto_perc DESC, seto_sequ) FROM Sell_Order_ToReceive"),
            "03=550,12=500,100=333.33,04=0");
  EXPECT_EQ(scalar("SELECT string_agg(sotd_dias_compensacao::text, ',' ORDER BY"
                   " sotd_dias_compensacao) FROM Sell_Order_ToReceive_Detail"),
            "-1,0,30");
  EXPECT_EQ(scalar("SELECT seto_crca_fkey || '|' || seto_sequ_final || '|' ||"
                   " coalesce(seto_crdmg_id::text, 'null') FROM Sell_Order_ToReceive"
                   " WHERE seto_sequ = '04'"),
            "VISA|3|null");
  EXPECT_EQ(scalar("SELECT string_agg(sepa_dist_fkey || '=' || coalesce(sepa_tall_fkey, '-'),"
                   " ',' ORDER BY sepa_dist_fkey) FROM Sell_Order_Participantes"),
            "D0=-,D1=-,D2=-,D3=T001 ");

  // Saved again with nothing: the plan, its card rows and the report picks of it go.
  conn().execute(
      "INSERT INTO Report_Sell_Order_Position_Paym (rsopp_seto_fkey)"
      " SELECT seto_pkey FROM Sell_Order_ToReceive");
  ASSERT_TRUE(stored(o->Pkey)->Save());
  for (const char* table : {"Sell_Order_ToReceive", "Sell_Order_ToReceive_Detail",
                            "Report_Sell_Order_Position_Paym", "Sell_Order_Participantes"}) {
    EXPECT_EQ(count(table), 0) << table;
  }
}

// Thirds of 1,000.00 are cents apart: the last installment takes what the others leave.
TEST_F(SellOrderPlanTest, TheInstallmentsAddUpToTheOrdersValueToTheCent) {
  auto o = order();  // Valu 1000
  for (int sequ : {1, 2, 3}) o->AddAccount(installment(sequ, 33.3333, 0));
  ASSERT_TRUE(o->Save());
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(seto_valu)::text, ',' ORDER BY seto_sequ)"
                   " FROM Sell_Order_ToReceive"),
            "333.33,333.33,333.34");
}

TEST_F(SellOrderPlanTest, RebatePercentagesComeFromTheFinanceAreaWhenItHasRestrictions) {
  auto o = order();
  o->AddAccount(installment(1, 50, 10));
  ASSERT_TRUE(o->Save());
  EXPECT_EQ(scalar("SELECT seto_rebate_percentual FROM Sell_Order_ToReceive"), "<null>");

  std::optional<double> answer;
  sell_order_services().rebate_percentage = [&answer](db::Connection&, const std::string&) {
    return answer;
  };
  auto unrestricted = stored(o->Pkey);
  unrestricted->AddAccount(installment(1, 50, 10));
  ASSERT_TRUE(unrestricted->Save());  // no restriction at all: left as it is
  EXPECT_EQ(scalar("SELECT seto_rebate_percentual FROM Sell_Order_ToReceive"), "<null>");
  answer = 100;
  auto again = stored(o->Pkey);
  again->AddAccount(installment(1, 50, 10));
  ASSERT_TRUE(again->Save());
  EXPECT_EQ(number("SELECT seto_rebate_percentual FROM Sell_Order_ToReceive"), "100");
  EXPECT_EQ(number("SELECT seto_valu FROM Sell_Order_ToReceive"), "550");
}

}  // namespace
}  // namespace sales::test
