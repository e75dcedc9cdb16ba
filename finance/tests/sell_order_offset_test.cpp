// A Quenda order's technical-reserve receivable settled against its discount payable through
// the bank account and financial code of the settings: two bank movements that cancel out, and
// both titles settled; without the discount payable nothing is posted.
#include <gtest/gtest.h>

#include "core/data/marn_generic_transaction.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/receivables/sell_order_finance.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/ui_test/test_host.h"
#include "sales/sell_orders/sell_order_services.h"

namespace finance::test {
namespace {

class SellOrderOffsetTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    install_sell_order_finance();
    Marn_Generic::SaveSetting("VIVI_RT_CONTA_BANCO", "S", kBank, "", "");
    Marn_Generic::SaveSetting("VIVI_RT_CODIGO_FINANCEIRO", "S", kSettle, "", "");
    conn().execute_script(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('V1', '0000000042');"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_alia) VALUES ('C1', 'Cliente', 'LOJA');"
        "INSERT INTO Distributor (dist_pkey, dist_desc, dist_alia) VALUES ('D1', 'Arquiteta',"
        " 'ANA')");
  }
  bool offset() {
    Marn_Generic::TransactionScope tx(conn(), "teste");
    const bool done = sales::sell_order_services().offset_technical_reserve(conn(), "V1");
    if (done) tx.commit();
    return done;
  }
  ui_test::TestHost host;
};

TEST_F(SellOrderOffsetTest, TheReserveAndTheDiscountSettleEachOtherThroughTheBank) {
  const std::string receivable = title(2, "80");
  const std::string payable = title(1, "80");
  conn().execute(
      "UPDATE Account_ToReceive SET tore_vivi_fkey = 'V1', tore_cust_fkey = 'C1',"
      " tore_acpa_fkey = '007', tore_docu_numb = 'RT-1' WHERE tore_pkey = $1",
      {db::Value(receivable)});
  const std::string before = text("SELECT count(*) FROM Bank_Account_Moviment");
  // Without the discount payable the receivable alone is not settled.
  EXPECT_FALSE(offset());
  EXPECT_EQ(text("SELECT count(*) FROM Bank_Account_Moviment"), before);

  conn().execute(
      "UPDATE Account_ToPay SET topa_vivi_fkey = 'V1', topa_dist_fkey = 'D1',"
      " topa_acpa_fkey = '020', topa_docu_numb = 'DESC-1' WHERE topa_pkey = $1",
      {db::Value(payable)});
  ASSERT_TRUE(offset());
  EXPECT_EQ(text("SELECT string_agg(bamo_hist, ' | ' ORDER BY bamo_hist) FROM"
                 " Bank_Account_Moviment"),
            "BAIXA REF. DOCTO DESC-1 - ANA | BAIXA REF. DOCTO RT-1 - LOJA");
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("0"));
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", receivable),
            money("0"));
  EXPECT_EQ(amount("SELECT topa_valu_liqu FROM Account_ToPay WHERE topa_pkey = $1", payable),
            money("0"));
  EXPECT_EQ(text("SELECT remo_memo FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1"
                 " AND remo_memo LIKE 'DESCONTADO%'",
                 receivable),
            "DESCONTADO NO PV 0000000042");
}

}  // namespace
}  // namespace finance::test
