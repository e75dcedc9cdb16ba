// The workbench's NF bar opens the RPS sending screen as a window of its own and the two
// remittance screens modally.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Dizoroda.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Vinhedo.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_RPS.h"
#include "invoicing/tests/workbench_fixture.h"

namespace invoicing::test {
namespace {

TEST_F(WorkbenchTest, TheNfBarOpensTheNfseScreens) {
  frmFaturamento& form = open();
  form.CommandBars_NF.user_execute(94);
  ASSERT_NE(Forms().find<nfse::frmFaturamento_Envio_RPS>(), nullptr);
  EXPECT_TRUE(Forms().find<nfse::frmFaturamento_Envio_RPS>()->Visible());
  Forms().unload<nfse::frmFaturamento_Envio_RPS>();
  int shown = 0;
  host.on_modal<nfse::frmFaturamento_Envio_NFSE_Vinhedo>([&](auto& f) {
    ++shown;
    f.cmdFechar.user_click();
  });
  form.CommandBars_NF.user_execute(97);
  host.on_modal<nfse::frmFaturamento_Envio_NFSE_Dizoroda>([&](auto& f) {
    ++shown;
    f.cmdFechar.user_click();
  });
  form.CommandBars_NF.user_execute(98);
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace invoicing::test
