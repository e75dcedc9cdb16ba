// The ICMS-ST calculator: the dialog's two methods as its panels show them, the rate carried
// between tabs, accept and cancel; and the calculation class with and without the adjusted IVA.
#include <gtest/gtest.h>

#include "fiscal/icms_st/Cls_ICMS_ST.h"
#include "fiscal/screens/icms_st/frmICMS_ST.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace fiscal {
namespace {

using vb::Currency;

Currency cur(const char* text) { return *Currency::parse(text); }

class StCalculatorTest : public ::testing::Test {
 protected:
  // The worked example: T 1000, IPI 10, IVA 40, own 12, destination 18.
  void example(frmICMS_ST& f, bool show = true) {
    if (show) f.Show();
    f.SetTotal_Produtos(cur("1000"));
    f.txtIPI.SetValue(10);
    f.SetIVA(40);
    f.SetAliquota_ICMS_Origem(12);
    f.SetAliquota_ICMS_Destino(18);
    f.Calcula_ICMS_ST();
  }
  ui_test::TestHost host;
};

TEST_F(StCalculatorTest, TheDifferentialTabShowsEachStepAsTheUserReadsIt) {
  frmICMS_ST f;
  example(f);
  EXPECT_EQ(f.Caption(), " Substituição Tributária");
  EXPECT_EQ(f.panValor_IPI.Caption(), "100,00");
  EXPECT_EQ(f.panBC_ICMS_Proprio.Caption(), "1.000,00");
  EXPECT_EQ(f.panBase_ICMS_ST0.Caption(), "1.540,00");
  EXPECT_EQ(f.panBase_ICMS_ST2.Caption(), "1.540,00");
  EXPECT_EQ(f.pan_A1.Caption(), "277,20");
  EXPECT_EQ(f.pan_B1.Caption(), "120,00");
  EXPECT_EQ(f.panValor_ICMS_ST0.Caption(), "157,20");
  EXPECT_EQ(f.Valor_BC_ST(), cur("1540"));
  EXPECT_EQ(f.Valor_ICMS_ST(), cur("157.2"));

  f.chkIPI.user_click();  // the IPI enters the own base
  EXPECT_EQ(f.panBC_ICMS_Proprio.Caption(), "1.100,00");
  EXPECT_EQ(f.pan_B0.Caption(), "132,00");
  EXPECT_EQ(f.Valor_ICMS_ST(), cur("145.2"));

  f.txtICMS_Origem.user_enter(30);  // own ICMS above the ST's: never negative
  f.txtIPI.user_enter(0);
  f.cmdOk.SetFocus();
  EXPECT_EQ(f.panValor_ICMS_ST0.Caption(), "0,00");
  EXPECT_EQ(f.Valor_ICMS_ST(), Currency());
  f.Unload();
}

TEST_F(StCalculatorTest, TheDirectTabTakesTheOtherTabsRateAndTheDiscount) {
  frmICMS_ST f;
  example(f);
  f.txtICMS_Destino0.user_enter(19);
  f.tabST.user_select_tab(1);
  EXPECT_EQ(f.txtICMS_Destino1.Value(), 19);
  f.txtICMS_Destino1.user_enter(18);
  f.txtDesconto.user_enter(5);
  f.cmdOk.SetFocus();
  EXPECT_EQ(f.pan_A2.Caption(), "277,20");
  EXPECT_EQ(f.panDesconto.Caption(), "50,00");
  EXPECT_EQ(f.panValor_ICMS_ST1.Caption(), "227,20");
  EXPECT_EQ(f.Valor_ICMS_ST(), cur("227.2"));
  f.txtICMS_Destino1.user_enter(18.33);  // A keeps up to six decimals: 282.282
  f.cmdOk.SetFocus();
  EXPECT_EQ(f.pan_A2.Caption(), "282,282");
  EXPECT_EQ(f.Valor_ICMS_ST(), cur("232.28"));  // the result is shown with two
  f.Unload();
}

TEST_F(StCalculatorTest, OnlyAcceptingHandsTheResultBack) {
  for (const char* button : {"cmdOk", "cmdFechar", "close"}) {
    SCOPED_TRACE(button);
    frmICMS_ST f;
    example(f, false);
    host.on_modal<frmICMS_ST>([&](frmICMS_ST& dialog) {
      if (std::string(button) == "cmdOk") {
        dialog.cmdOk.user_click();
      } else if (std::string(button) == "cmdFechar") {
        dialog.cmdFechar.user_click();
      } else {
        dialog.user_close();
      }
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(f.Success(), std::string(button) == "cmdOk");
    if (f.loaded()) f.Unload();
  }
}

TEST_F(StCalculatorTest, TheClassAdjustsTheIvaAndPutsBaseItemsInTheOwnBaseOnRequest) {
  Cls_ICMS_ST st;
  st.dValor_Total_Produtos = 1000;
  st.dValor_Demais_Despesas = 100;
  st.dALIQ_IPI = 10;
  st.dAliq_IVA = 40;
  st.dAliq_ICMS_Origem = 12;
  st.dAliq_ICMS_Destino = 18;
  // ((1 - 0.12) x 1.40 / (1 - 0.18) - 1) x 100 = 50.243902... shown with four decimals.
  EXPECT_EQ(st.Get_IVA_Ajustado(), 50.2439);
  struct Case {
    bool ipi, expenses, adjust;
    double base, value;
  } cases[] = {
      // b = 1100, IPI 110, base 1.4 x 1210 = 1694; 304.92 - 120 = 184.92.
      {false, false, false, 1694.00, 184.92},
      // own base 1000 + 110 + 100 = 1210: 304.92 - 145.20.
      {true, true, false, 1694.00, 159.72},
      // 1.502439 x 1210 = 1817.95119; x 18 % = 327.231214 - 120.
      {false, false, true, 1817.95, 207.23},
  };
  for (const Case& c : cases) {
    double base = 0;
    EXPECT_EQ(st.Get_Valor_ICMS_ST(c.ipi, c.expenses, c.adjust, base), c.value);
    EXPECT_EQ(base, c.base);
  }
  st.dAliq_ICMS_Origem = 40;  // a negative result is returned as it is
  double base = 0;
  EXPECT_EQ(st.Get_Valor_ICMS_ST(false, false, false, base), -95.08);
  st.dAliq_ICMS_Destino = 100;
  EXPECT_EQ(voq::test::error_of([&] { st.Get_IVA_Ajustado(); }), 11);
  EXPECT_EQ(voq::test::error_of([&] { st.Get_Valor_ICMS_ST(false, false, true, base); }), 11);
}

}  // namespace
}  // namespace fiscal
