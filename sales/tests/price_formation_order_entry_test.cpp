// The order entry's two formation buttons on the Tolva installation: the one of the sale's
// currency is enabled, the accepted price goes into the unit price (or the foreign-currency
// price, which converts it), the formation values are kept and stored with the line.
#include <gtest/gtest.h>

#include <string>

#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tolva.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tolva_Ex.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryFormationTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    Session().Database = "tolvafire";
    conn().execute_script(
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('LIVRE', 'Livre');"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('TOLVAFIRE_FORM_PRECO_LIVRE',"
        " 'LIVRE');");
    conn().execute(
        "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('LIVRE', $1)",
        {db::Value(Session().UserKey)});
  }
  void pick(frmPedVenda& f, const std::string& code) {
    f.perProduto.SetCode(code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
  }
};

TEST_F(OrderEntryFormationTest, AcceptedFormationPricesTheItemAndKeepsItsValues) {
  auto f = open_form(2);
  fill_header(*f);
  f->txtComissao_V2_Perc.SetText("2");
  pick(*f, "P1");
  EXPECT_TRUE(f->cmdFormar_Preco.Enabled());
  EXPECT_FALSE(f->cmdFormar_Preco_Ex.Enabled());

  std::string shown;
  host.on_modal<frmFormar_Preco_Venda_Tolva>([&](frmFormar_Preco_Venda_Tolva& d) {
    EXPECT_EQ(d.txtComissao_2.Value(), 2);  // the order's second seller
    d.txtMC_Custo_NET.SetValue(100);
    d.txtMC_Markup.SetValue(20);
    d.Recalcular();
    shown = d.panMC_Preco_Venda.Caption();
    d.cmdOk.user_click();
  });
  f->cmdFormar_Preco_Click();
  EXPECT_EQ(f->txtProd_SellPrice.Text(), shown);
  EXPECT_EQ(f->Entry_Spare(1), 100);
  EXPECT_EQ(f->Entry_Spare(3), 20);
  EXPECT_EQ(f->Entry_Spare(7), 2);

  // A cancelled formation keeps the price and the values.
  host.on_modal<frmFormar_Preco_Venda_Tolva>([](frmFormar_Preco_Venda_Tolva& d) {
    EXPECT_EQ(d.txtMC_Custo_NET.Value(), 100);  // pre-filled from the kept values
    d.txtMC_Markup.SetValue(90);
    d.cmdFechar.user_click();
  });
  f->cmdFormar_Preco_Click();
  EXPECT_EQ(f->txtProd_SellPrice.Text(), shown);
  EXPECT_EQ(f->Entry_Spare(3), 20);

  f->txtQty.SetText("1");
  f->cmdAdicionar_Click();
  ASSERT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(number(f->rptItens.Records().Record(0), item_col::Joke01), 100);
  EXPECT_EQ(number(f->rptItens.Records().Record(0), item_col::Joke01 + 2), 20);
}

TEST_F(OrderEntryFormationTest, ExportSaleFormsTheForeignCurrencyPrice) {
  conn().execute("INSERT INTO Monetary (mone_pkey, mone_desc) VALUES ('USD', 'DOLAR')");
  auto f = open_form(2);
  fill_header(*f);
  f->chkExportacao.SetValue(1);
  f->txtCotacao_Moeda.SetText("4");
  pick(*f, "P1");
  EXPECT_FALSE(f->cmdFormar_Preco.Enabled());
  ASSERT_TRUE(f->cmdFormar_Preco_Ex.Enabled());
  host.on_modal<frmFormar_Preco_Venda_Tolva_Ex>([](frmFormar_Preco_Venda_Tolva_Ex& d) {
    d.txtMC_Custo_NET.SetValue(95);
    d.Recalcular();  // 95 / 0.95
    d.cmdOk.user_click();
  });
  f->cmdFormar_Preco_Ex_Click();
  EXPECT_EQ(f->txtProd_Sell_Price_Extrangeiro.Text(), "100,00");
  EXPECT_EQ(f->read_number(f->txtProd_SellPrice.Text()), 400);  // at the rate of 4
  EXPECT_EQ(f->Entry_Spare(1), 95);
  EXPECT_EQ(f->Entry_Spare(5), 5);  // the negotiation margin
}

}  // namespace
}  // namespace sales::test
