// The card payment of an instalment paid at once: the order's own split wins over the payment
// type's table; the table's shares are cut to cents and the last one takes the rest; a type
// without a table gives its clearing days alone.
#include "invoicing/run/card_payment.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/clock/marn_generic_server_date.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/clock_pin.h"

namespace invoicing::test {
namespace {

class CardPaymentTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    conn().execute(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_crca_fkey,"
        " acpa_dias_compensacao) VALUES ('T3', 'Três vezes', ' VISA ', 0),"
        " ('T2', 'Duas vezes', 'MASTER', 0), ('AV', 'Débito', NULL, 30);"
        "INSERT INTO Account_Payment_Type_Detail (aptd_acpa_fkey, aptd_sequ, aptd_perc,"
        " aptd_dias_compensacao) VALUES ('T3', 2, 33.3333, 60), ('T3', 1, 33.3333, 30),"
        " ('T3', 3, 33.3334, 90), ('T2', 1, 50, 30), ('T2', 2, 50, 60)");
  }
  // The split as "percentage:amount:days", the days counted from `from`.
  static std::string split(const Cls_CashDesk_Payment& p, vb::DateTime from) {
    std::string out;
    for (const Cls_CashDesk_Payment_Detail& d : p.Desdobramento) {
      const double days = d.Vencimento.to_serial() - from.to_serial();
      out += (out.empty() ? "" : " ") +
             fmt::format("{}:{}:{}", d.Percentual, d.Valor, static_cast<long>(days + 0.5));
    }
    return out;
  }
};

TEST_F(CardPaymentTest, TheTypesTableSplitsTheAmountAndTheLastTakesTheRest) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 2, 28, 23, 59, 50),
                            {&Session().Connection()});
  struct Case {
    const char* type;
    double amount;
    const char* brand;
    int final_instalment, days;
    const char* split;
  };
  const Case cases[] = {
      {"T3", 100, "VISA", 3, 0, "33.33:33.33:30 33.33:33.33:60 33.33:33.34:90"},
      {"T2", 99.99, "MASTER", 2, 0, "50:49.995:30 50:49.995:60"},
      {"AV", 80, "", 1, 30, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const vb::DateTime before = Marn_Generic::GetServerDate();
    const auto p = Criar_Pagamento_Cartao("NO-OWN-SPLIT", c.type, c.amount);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->A_Vista);
    EXPECT_EQ(p->Acpa_Pkey, c.type);
    EXPECT_EQ(p->Valor, c.amount);
    EXPECT_EQ(p->Crca_Pkey, c.brand);
    EXPECT_EQ(p->Crdmg_ID, "");
    EXPECT_EQ(p->Cartao_Parcela_Final, c.final_instalment);
    EXPECT_EQ(p->Dias, c.days);
    EXPECT_EQ(split(*p, before), c.split);
  }
}

TEST_F(CardPaymentTest, TheInstalmentsOwnSplitIsTakenAsRecorded) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 2, 28, 23, 59, 50),
                            {&Session().Connection()});
  const std::string order = released_order({{"P1", 1, 100}});
  const std::string seto =
      scalar("SELECT seto_pkey FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1", {order});
  conn().execute(
      "UPDATE Sell_Order_ToReceive SET seto_crca_fkey = ' ELO ', seto_crdmg_id = 7,"
      " seto_numero_autorizacao = 'A1 ', seto_sequ_final = 2 WHERE seto_pkey = $1;",
      {seto});
  conn().execute(
      "INSERT INTO Sell_Order_ToReceive_Detail (sotd_seto_fkey, sotd_dias_compensacao,"
      " sotd_percentual, sotd_valor) VALUES ($1, 30, 12.34996, 40.999), ($1, 60, 87.65, 60)",
      {seto});
  const vb::DateTime before = Marn_Generic::GetServerDate();
  const auto p = Criar_Pagamento_Cartao(seto, "T3", 100);
  EXPECT_EQ(p->Crca_Pkey, "ELO");
  EXPECT_EQ(p->Crdmg_ID, "7");
  EXPECT_EQ(p->Cartao_Numero_Autorizacao_, "A1");
  EXPECT_EQ(p->Cartao_Parcela_Final, 2);
  // Never completed from the type's table; amounts as recorded, cut to cents.
  EXPECT_EQ(split(*p, before), "12.35:40.99:30 87.65:60:60");
}

}  // namespace
}  // namespace invoicing::test
