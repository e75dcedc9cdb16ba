// Cancelling an inbound document takes its payables through the engine's deletion, bank
// movements and balances included.
#include "finance/receivables/inbound_payables.h"

#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/ui_test/test_host.h"
#include "stock/cancellation/cancellation_inbound.h"

namespace finance::test {
namespace {

class InboundPayablesTest : public FinanceTest {};

TEST_F(InboundPayablesTest, CancellingTheDocumentUndoesItsPaidPayables) {
  ui_test::TestHost host;
  install_inbound_payables();
  Marn_Generic::SaveSetting("ERP_FIIN_DROP_TOPA", "S", "1", "", "");
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
      " ('IN', 'Compra', 'E', 1);"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_moty_fkey) VALUES ('NF1', '1',"
      " 'IN');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty)"
      " VALUES ('IT1', 'NF1', '99999999', 1)");
  Cls_FinanceMoviment fm = engine();
  fm.Account_ToPay.Mofi_Fkey = kIssue;
  fm.Account_ToPay.ValorEmissao = money("500");
  fm.Account_ToPay.Nota_Fkey = "NF1";
  std::string key;
  ASSERT_TRUE(fm.Account_ToPay.Add(true, key));
  post(1, key, kSettle, "200", kBank);
  const std::string other = title(1, "10");
  post(1, other, kSettle, "10", kBank);
  ASSERT_EQ(fm.GetSaldo(kBank, 3), money("-210"));

  std::string doc = "NF1", item;
  EXPECT_TRUE(stock::Document_In_Cancel(doc, item));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay WHERE topa_fiin_fkey = 'NF1'"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Moviment"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 1);
  EXPECT_EQ(fm.GetSaldo(kBank, 3), money("-10"));
}

}  // namespace
}  // namespace finance::test
