// The invoicing run's voucher, confirmed for printing on a screen that installs no print of its
// own, opens the voucher preview of that voucher.
#include <gtest/gtest.h>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/support.h"

namespace invoicing::test {
namespace {

class SlipsVoucherTest : public InvoicingTest {};

TEST_F(SlipsVoucherTest, TheRunsVoucherOpensItsPreview) {
  conn().execute("UPDATE Moviment_Type SET moty_vale = 1 WHERE moty_pkey = 'VENDA'");
  setting("Report_Directory", voq::test::source_path("invoicing/reports") + "/");
  const std::string order = released_order({{"P1", 2, 15}});
  host.answer_input(std::string("Maria"));
  host.answer("Confirma impressão do vale?", ui::vbYes);
  InvoicingRun run{InvoicingScreen{}};
  std::vector<std::string> requests;
  std::string key;
  bool more = false;
  ASSERT_TRUE(run.Faturar({order}, key, true, requests, more))
      << ::testing::PrintToString(host.dialog_texts());
  const std::string voucher = scalar("SELECT buac_pkey FROM Buyer_Account");
  int previews = 0;
  for (ui::Form* f : host.forms()) {
    auto* p = dynamic_cast<frmPreview_Crystal*>(f);
    if (!p || !p->Visible()) continue;
    ++previews;
    EXPECT_EQ(p->Caption(), "Vale - PREVIEW");
    EXPECT_EQ(p->report()->RecordSelectionFormula(), "{Buyer_Account.buac_pkey}='" + voucher + "'");
  }
  EXPECT_EQ(previews, 1);
  frmPreview_Crystal::close_all();
}

}  // namespace
}  // namespace invoicing::test
