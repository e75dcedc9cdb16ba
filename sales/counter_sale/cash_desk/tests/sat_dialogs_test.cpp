// The CF-e SAT dialogs as the program's start installs them: the consumer confirmed or
// cancelled, and the cloud wait ended by the authorisation, by the time set, or never by the
// access key when a cancellation is awaited.
#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe_events/cfe_sat.h"
#include "fiscal/screens/nfe/consumer_dialog.h"
#include "platform/ui/constants.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/counter_sale/cash_desk/frmCFE_Cloud.h"

namespace sales::cash_desk::test {
namespace {

class SatDialogsTest : public CashDeskFixture {
 protected:
  void SetUp() override {
    CashDeskFixture::SetUp();
    install_cash_desk_services();
    conn().execute("INSERT INTO Fiscal_Document_Out (fiou_pkey) VALUES ('F1')");
  }
  // Waits with the ticks fired by hand; `each` runs before every tick.
  bool stopped = false;  // the operator stopped waiting
  bool wait(bool cancellation, int most_ticks, const std::function<void(int)>& each = {}) {
    int ticks = 0;
    host.on_modal<frmCFE_Cloud>([&](frmCFE_Cloud& d) {
      while (d.Visible() && ticks < most_ticks) {
        if (each) each(ticks);
        ++ticks;
        host.fire(d.tmrStatus);
      }
      stopped = d.Visible();
      if (stopped) d.cmdFechar.Click();
    });
    return fiscal::sat_dialogs().cloud_wait("F1", cancellation);
  }
};

TEST_F(SatDialogsTest, TheConsumerIsConfirmedWithItsDigitsOrTheIssueIsGivenUp) {
  host.on_modal<fiscal::nfe::frm_ECF_Abertura_Cupom>([](fiscal::nfe::frm_ECF_Abertura_Cupom& d) {
    EXPECT_EQ(d.Caption(), "Abertura de SAT");
    d.cmdOk_Click();
  });
  const auto confirmed = fiscal::sat_dialogs().open_coupon({false, "00000000000", " Maria Souza "});
  ASSERT_TRUE(confirmed.has_value());
  EXPECT_EQ(confirmed->document, "");  // a document of zeros is none
  EXPECT_EQ(confirmed->name, "Maria Souza");
  host.on_modal<fiscal::nfe::frm_ECF_Abertura_Cupom>(
      [](fiscal::nfe::frm_ECF_Abertura_Cupom& d) { d.cmdCancel_Click(); });
  EXPECT_FALSE(fiscal::sat_dialogs().open_coupon({false, "", "Maria"}).has_value());
}

TEST_F(SatDialogsTest, TheWaitEndsWithTheAnswerOrTheTimeSet) {
  Marn_Generic::SaveSetting("ERP_SAT_CLOUT_TIMEOUT", "S", "3", "", "VoqMarn");
  EXPECT_FALSE(wait(false, 10));
  EXPECT_FALSE(stopped);  // the time ran out by itself
  // The answer comes at the third tick: found within the time.
  EXPECT_TRUE(wait(false, 10, [&](int tick) {
    if (tick == 2)
      conn().execute(
          "UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = 'CFe3526' WHERE"
          " fiou_pkey = 'F1'");
  }));
  // A cancellation is not ended by the access key; with no time set it waits on.
  Marn_Generic::SaveSetting("ERP_SAT_CLOUT_TIMEOUT", "S", "0", "", "VoqMarn");
  EXPECT_FALSE(wait(true, 5, [&](int) {
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = 'CFe3526'");
  }));
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace sales::cash_desk::test
