// The tax totals panel inside a host window: totals read back exactly as set and shown as
// currency, typed amounts read back as typed, Locked freezes only the freight group, and the
// panel does no arithmetic of its own.
#include <gtest/gtest.h>

#include "fiscal/screens/invoice_model/uscNota_Fiscal_Impostos.h"
#include "platform/testing/support.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui_test/test_host.h"

namespace fiscal {
namespace {

using vb::Currency;

Currency cur(const char* text) { return *Currency::parse(text); }

class HostWindow : public ui::Form {
 public:
  HostWindow() : ui::Form("frmHost") {}
  ui::Frame fraImpostos{this, "fraImpostos"};
  uscNota_Fiscal_Impostos impostos{*this, fraImpostos};
};

class TaxTotalsPanelTest : public ::testing::Test {
 protected:
  ui_test::TestHost host;
  HostWindow window;
};

TEST_F(TaxTotalsPanelTest, TotalsReadBackAsSetAndTypedAmountsAsTyped) {
  uscNota_Fiscal_Impostos& p = window.impostos;
  EXPECT_EQ(p.BaseICMS(), Currency());
  EXPECT_EQ(p.panel(uscNota_Fiscal_Impostos::kBaseICMS).Caption(), "");
  p.SetBaseICMS(cur("1234.567"));
  EXPECT_EQ(p.BaseICMS(), cur("1234.567"));
  EXPECT_EQ(p.panel(uscNota_Fiscal_Impostos::kBaseICMS).Caption(), "R$ 1.234,57");
  EXPECT_EQ(window.control("panBaseICMS"), &p.panel(uscNota_Fiscal_Impostos::kBaseICMS));
  EXPECT_EQ(window.control("txtValorFrete"), &p.field(uscNota_Fiscal_Impostos::kValorFrete));

  window.Show();
  EXPECT_EQ(p.ValorFrete(), Currency());  // empty
  p.field(uscNota_Fiscal_Impostos::kValorFrete).user_enter(10.129);
  EXPECT_EQ(p.ValorFrete(), cur("10.129"));
  p.SetDesconto(cur("7.5"));
  EXPECT_EQ(p.Desconto(), cur("7.5"));

  // No arithmetic: the DIFAL total stays what the host set.
  p.SetDIFAL_Total(cur("30"));
  p.field(uscNota_Fiscal_Impostos::kDIFAL_UF_Origem).user_enter(12);
  EXPECT_EQ(p.DIFAL_Total(), cur("30"));
  EXPECT_EQ(p.DIFAL_UF_Destino(), Currency());
  window.Unload();
}

TEST_F(TaxTotalsPanelTest, LockedFreezesOnlyTheFreightGroup) {
  uscNota_Fiscal_Impostos& p = window.impostos;
  window.Show();
  p.SetLocked(true);
  using U = uscNota_Fiscal_Impostos;
  for (U::Edit e : {U::kValorFrete, U::kValorSeguro, U::kDespesasAcessorias, U::kDesconto}) {
    EXPECT_TRUE(p.field(e).ReadOnly());
    EXPECT_FALSE(voq::test::error_of([&] { p.field(e).user_enter(1); }).nothing());
  }
  for (U::Edit e : {U::kDIFAL_UF_Origem, U::kDIFAL_UF_Destino, U::kFCP_UF_Destino}) {
    p.field(e).user_enter(2.5);
    EXPECT_EQ(p.edit(e), cur("2.5"));
  }
  p.SetLocked(false);
  p.field(U::kValorFrete).user_enter(3);
  EXPECT_EQ(p.ValorFrete(), cur("3"));
  window.Unload();
}

}  // namespace
}  // namespace fiscal
