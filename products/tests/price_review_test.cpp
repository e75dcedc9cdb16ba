// The review of a price-update list: what each row shows, the default and forced marks, the
// clicks that keep a price mark with its cost mark, and what Salvar and Cancelar hand back.
#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "products/pricing/Cls_Product.h"
#include "products/screens/pricing/frmProduct_Price.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

using F = frmProduct_Price;

class PriceReviewTest : public test::PricingTest {
 protected:
  void SetUp() override {
    PricingTest::SetUp();
    product("NOVO", "0");
    product("BAIXA", "10.009");
    conn().execute("UPDATE Product SET prod_sell_price = 1234.5 WHERE prod_pkey = 'BAIXA'");
    conn().execute(
        "INSERT INTO Stock VALUES ('BAIXA', 'ALMX', 3, 1.5), ('BAIXA', 'OUTRO', 100, 0)");
    list.AddProduct("NOVO", *vb::Currency::parse("5"), 2, "", false, false);
    list.AddProduct("BAIXA", *vb::Currency::parse("9"), 1500, "", false, false);
  }
  std::vector<std::pair<bool, bool>> marks() const {
    std::vector<std::pair<bool, bool>> out;
    for (const Product_Price_Entry& e : list.Entries()) {
      out.emplace_back(e.bSelected_Custo, e.bSelected_Listas_de_Preco);
    }
    return out;
  }
  using Marks = std::vector<std::pair<bool, bool>>;

  ui_test::TestHost host;
  Cls_Product product_class;
  Cls_Product_Price& list = product_class.Product_Price;
};

TEST_F(PriceReviewTest, RowsShowTheChangeAndClicksKeepPriceWithCost) {
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '1' WHERE sett_pkey = 'FIIN_UPD_CUSTO_DEFAULT'");
  host.on_modal<F>([](F& f) {
    const ui::FlexGrid& g = f.flgPrice;
    ASSERT_EQ(g.Rows(), 3);
    const auto row = [&](int r) {
      std::string out;
      for (int c = 0; c < F::kColumns; ++c) out += g.TextMatrix(r, c) + "|";
      return out;
    };
    EXPECT_EQ(row(1), "x||NOVO|Produto NOVO|0,0000|5,0000|SOBE|0,00 %|2,00|0,00|0,00|NOVO|");
    EXPECT_EQ(row(2),
              "x||BAIXA|Produto BAIXA|10,0000|9,0000|DESCE|10,00 %|1.500,00|4,50|1.234,50|BAIXA|");
    EXPECT_EQ(g.cell(2, F::kPos).fore_color, 255);  // red
    f.flgPrice.user_click_cell(2, F::kPreco);       // price mark: both
    f.flgPrice.user_click_cell(1, F::kCusto);       // cost unmarked
    f.cmdOk.user_click();
  });
  EXPECT_TRUE(list.Show(false, false, "ALMX"));
  EXPECT_EQ(marks(), (Marks{{false, false}, {true, true}}));
}

TEST_F(PriceReviewTest, MarkAllButtonsAndCancel) {
  host.on_modal<F>([](F& f) {
    EXPECT_EQ(f.flgPrice.TextMatrix(1, F::kCusto), "");  // no default setting
    f.cmdMarcar_Preco.user_click();
    EXPECT_EQ(f.flgPrice.TextMatrix(2, F::kCusto), "x");
    f.cmdDesmarcar_Preco.user_click();
    EXPECT_EQ(f.flgPrice.TextMatrix(2, F::kCusto), "x");
    EXPECT_EQ(f.flgPrice.TextMatrix(2, F::kPreco), "");
    f.flgPrice.user_click_cell(1, F::kPreco);
    f.flgPrice.user_click_cell(1, F::kCusto);  // clearing the cost clears the price
    EXPECT_EQ(f.flgPrice.TextMatrix(1, F::kPreco), "");
    f.cmdCancelar.user_click();
  });
  list.Entries()[0].bSelected_Custo = true;
  EXPECT_FALSE(list.Show(false, false, ""));
  EXPECT_EQ(marks(), (Marks{{true, false}, {false, false}}));
}

TEST_F(PriceReviewTest, ForcedMarksShowNothing) {
  EXPECT_TRUE(list.Show(true, false, ""));
  EXPECT_EQ(marks(), (Marks{{true, false}, {true, false}}));
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(PriceReviewTest, AnEmptyListIsAnError) {
  Cls_Product empty;
  const auto raised = voq::test::error_of([&] { empty.Product_Price.Show(false, false, ""); });
  EXPECT_EQ(raised, -1);
  EXPECT_EQ(raised.description(), "Não há nenhum produto na lista de atualizações");
}

}  // namespace
}  // namespace products
