// The manual document's item dialog through the headless Host: its lists when it loads, the
// product fill with its price choice and NCM, the item total as quantity, price and discount
// change, the tax recomputation when a field is left and the range checks of the rates.
#include "core/screens/forms/form_instances.h"
#include "invoicing/tests/manual_item_dialog_fixture.h"
#include "platform/vb/format.h"

namespace invoicing::test {
namespace {

using namespace manual;

TEST_F(ManualItemDialogTest, PriceListsAreNamedBySettingsOrNumbered) {
  setting("PRICE_2_NAME", "  ATACADO  ");
  setting("PRICE_3_NAME", "   ");
  frmManual_Document& f = document();
  std::vector<std::string> lists;
  add(f, [&](Dialog& d) {
    for (int i = 0; i < d.cboPreco.ListCount(); ++i) lists.push_back(d.cboPreco.List(i));
    EXPECT_EQ(d.cboPreco.ListIndex(), 0);
    EXPECT_FALSE(d.cmdSalvar.Enabled());
    d.cmdCancelar.user_click();
  });
  EXPECT_EQ(lists, (std::vector<std::string>{"NÃO NOMEADO-1", "ATACADO", "NÃO NOMEADO-3",
                                             "NÃO NOMEADO-4", "NÃO NOMEADO-5", "NÃO NOMEADO-6",
                                             "NÃO NOMEADO-7", "NÃO NOMEADO-8", "NÃO NOMEADO-9",
                                             "NÃO NOMEADO-10", "DE CONTRATO"}));
  EXPECT_EQ(f.rptItens.Records().Count(), 0);
}

TEST_F(ManualItemDialogTest, TheFillChoosesContractDefaultOrFirstList) {
  struct Case {
    const char* name;
    const char* contract;  // the customer's contract price, or none
    int default_list;
    const char* list;
    double price;
  };
  const Case cases[] = {
      // Under the regional "," the number text keeps every decimal.
      {"contract price", "12.3456", 3, "DE CONTRATO", 12.3456},
      {"default list 3", nullptr, 3, "NÃO NOMEADO-3", 30},
      {"no default list", nullptr, 0, "NÃO NOMEADO-1", 10},
      {"default list beyond the ten", nullptr, 14, "NÃO NOMEADO-1", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute("DELETE FROM Customer_Price");
    if (c.contract)
      conn().execute(
          "INSERT INTO Customer_Price (cupr_pkey, cupr_prod_fkey, cupr_cust_fkey, cupr_pric)"
          " VALUES ('CP1', '01P5', '01000001', $1::numeric)",
          {db::Value(c.contract)});
    conn().execute("UPDATE Customer SET cust_lista_padrao = $1",
                   {db::Value(static_cast<long>(c.default_list))});
    frmManual_Document& f = document();
    add(f, [&](Dialog& d) {
      product(d, "P5");
      EXPECT_EQ(d.txtDesc_NF.Text(), "Parafuso");
      EXPECT_TRUE(d.cmdSalvar.Enabled());
      EXPECT_EQ(d.cboPreco.Text(), c.list);
      EXPECT_DOUBLE_EQ(d.txtProd_SellPrice.Value(), c.price);
      EXPECT_DOUBLE_EQ(d.txtQty.Value(), 1);
      EXPECT_EQ(d.panTotal.Caption(), vb::Format(c.price, "Standard"));
      EXPECT_EQ(d.mskClass_Fiscal.Text(), "7318.15.00");
      EXPECT_EQ(d.txtSit_Trib_A.Text(), "0");
      EXPECT_EQ(d.txtSit_Trib.Text(), "00");
      // Choosing a list takes its price; the contract price of a customer as above.
      d.cboPreco.user_select(6);
      EXPECT_DOUBLE_EQ(d.txtProd_SellPrice.Value(), 70);
      d.cmdCancelar.user_click();
    });
    Forms().unload<frmManual_Document>();
  }
}

TEST_F(ManualItemDialogTest, TheNcmOfServicesAndOfBlankGoodsOnAnElectronicNote) {
  goods("01S1", "S1", "Montagem", "12345678");
  conn().execute("UPDATE Product SET prod_service = 1 WHERE prod_pkey = '01S1'");
  goods("01Z1", "Z1", "Sem NCM", "00000000");
  frmManual_Document& f = document();
  ASSERT_EQ(f.series_model(), "55");
  add(f, [&](Dialog& d) {
    product(d, "S1");
    EXPECT_EQ(d.mskClass_Fiscal.Text(), "0000.00.00");
    product(d, "Z1");
    EXPECT_EQ(d.mskClass_Fiscal.ClipText(), "");
    d.cmdCancelar.user_click();
  });
}

TEST_F(ManualItemDialogTest, TotalFollowsQuantityPriceAndDiscount) {
  frmManual_Document& f = document();
  add(f, [&](Dialog& d) {
    product(d, "P5");
    d.cboPreco.user_select(9);  // list 10: 100
    d.txtProd_SellPrice.user_enter(90);
    d.txtProd_SellPrice_KeyUp(0, 0);
    d.txtQty.user_enter(2);
    d.txtProd_SellPrice_KeyUp(0, 0);
    EXPECT_DOUBLE_EQ(d.txtDiscount.Value(), 10);
    EXPECT_EQ(d.panTotal.Caption(), "180,00");
    d.txtQty.user_enter(3);  // the discount applies to the price once more
    EXPECT_EQ(d.panTotal.Caption(), "243,00");
    d.txtQty.user_enter(2);
    d.txtDiscount.user_enter(12.5);
    int key = 0;
    d.txtDiscount.KeyUp(key, 0);
    EXPECT_DOUBLE_EQ(d.txtProd_SellPrice.Value(), 87.5);
    EXPECT_EQ(d.panTotal.Caption(), "175,0000");
    // Without a list price a typed price has no discount.
    d.panProd_Price.SetCaption("0,0000");
    d.txtProd_SellPrice.user_enter(10);
    d.txtProd_SellPrice_KeyUp(0, 0);
    EXPECT_DOUBLE_EQ(d.txtDiscount.Value(), 0);
    EXPECT_EQ(d.panTotal.Caption(), "20,00");
    d.cmdCancelar.user_click();
  });
}

TEST_F(ManualItemDialogTest, RatesOutsideZeroToHundredAreRefusedInTheirField) {
  struct Case {
    const char* name;
    ui::NumericEdit Dialog::*field;
    double value;
    bool refused;
  };
  const Case cases[] = {
      {"ICMS 101", &Dialog::txtICMS, 101, true},
      {"ICMS -1", &Dialog::txtICMS, -1, true},
      {"ICMS 100", &Dialog::txtICMS, 100, false},
      {"ICMS 0", &Dialog::txtICMS, 0, false},
      {"IPI 150", &Dialog::txtIPI, 150, true},
      {"base 120", &Dialog::txtBaseICMS_Perc, 120, true},
      {"ISS 150", &Dialog::txtISS, 150, true},
      {"ISS 5", &Dialog::txtISS, 5, false},
  };
  frmManual_Document& f = document();
  add(f, [&](Dialog& d) {
    product(d, "P5");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ui::NumericEdit& field = d.*c.field;
      field.user_enter(c.value);
      if (c.refused) host.answer("Percentual inválido.", ui::vbOK);
      d.txtDesc_Tecn.user_focus();
      EXPECT_EQ(d.ActiveControl() == &field, c.refused);
      EXPECT_DOUBLE_EQ(field.Value(), c.value);
      field.SetValue(c.refused ? 10 : c.value);
      d.txtDesc_Tecn.user_focus();
    }
    d.cmdCancelar.user_click();
  });
}

TEST_F(ManualItemDialogTest, LeavingAFieldRecomputesTaxesAndClearsAStaleSubstitution) {
  frmManual_Document& f = document();
  add(f, [&](Dialog& d) {
    product(d, "P5");
    EXPECT_DOUBLE_EQ(d.txtICMS_Valor.Value(), 0);  // the fill computes rates, not values
    d.txtST_Base.SetValue(50);
    d.txtST_Valor.SetValue(5);
    d.txtICMS.user_enter(18);  // the rate typed stays: the recomputation keeps rates
    d.txtQty.user_enter(2);
    d.txtDesc_Tecn.user_focus();
    EXPECT_DOUBLE_EQ(d.txtICMS_Valor_Base.Value(), 20);
    EXPECT_DOUBLE_EQ(d.txtICMS.Value(), 18);
    EXPECT_DOUBLE_EQ(d.txtICMS_Valor.Value(), 3.6);
    // A calculation without substitution leaves no ST base or value behind.
    EXPECT_DOUBLE_EQ(d.txtST_Base.Value(), 0);
    EXPECT_DOUBLE_EQ(d.txtST_Valor.Value(), 0);
    // The ISS rate is checked only.
    d.txtICMS_Valor.SetValue(1);
    d.txtISS.user_enter(5);
    d.txtDesc_Tecn.user_focus();
    EXPECT_DOUBLE_EQ(d.txtICMS_Valor.Value(), 1);
    d.cmdCancelar.user_click();
  });
}

TEST_F(ManualItemDialogTest, AverageCostOrderReferenceAndQualityReportFillTheirFields) {
  conn().execute("INSERT INTO RQD (rrqd_pkey, rrqd_docu_numb) VALUES ('R1', '000123')");
  frmManual_Document& f = document();
  add(f, [&](Dialog& d) {
    // The average cost of the document's warehouse: 5 for P1 (without a list price), nothing
    // for a product never moved there, whose list price then gives no discount either.
    for (const auto& [code, cost] : {std::pair{"P1", 5.0}, std::pair{"P5", 0.0}}) {
      product(d, code);
      d.cmdCusto_Medio.user_click();
      EXPECT_DOUBLE_EQ(d.txtProd_SellPrice.Value(), cost) << code;
      EXPECT_DOUBLE_EQ(d.txtDiscount.Value(), 0) << code;
    }
    d.txtProd_SellPrice.SetValue(10);
    valid_codes(d);
    d.tabImpostos.user_select_tab(2);
    d.cmdB2B_Importar_Ultimo.user_click();  // no item yet: nothing changes
    d.txtPedidoCliente.SetText("PC-77");
    d.txtNumeroItem_PC.SetText("3");
    d.cmdSalvar.user_click();
  });
  add(f, [&](Dialog& d) {
    d.tabImpostos.user_select_tab(2);
    d.cmdB2B_Importar_Ultimo.user_click();
    EXPECT_EQ(d.txtPedidoCliente.Text(), "PC-77");
    EXPECT_EQ(d.txtNumeroItem_PC.Text(), "3");
    d.RQD("R1");
    EXPECT_EQ(d.txtRQD.Text(), "000123");
    EXPECT_TRUE(d.perItem.Locked());
    d.RQD("  ");
    EXPECT_EQ(d.txtRQD.Text(), "");
    EXPECT_EQ(d.txtRQD.Tag(), "");
    EXPECT_FALSE(d.perItem.Locked());
    d.cmdCancelar.user_click();
  });
}

}  // namespace
}  // namespace invoicing::test
