// Adding a grade parent: its quantity is split over the children in the grade dialog (the
// inbound area's, reached through the hook it installs) and each child given a quantity
// becomes a line at its price on the line's list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/constants.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;
using Split = std::optional<std::vector<std::pair<std::string, double>>>;

class OrderEntryGradeTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    product("CAMISA", 40);
    product("CAMISA-P", 40);
    product("CAMISA-G", 45);
    conn().execute_script(
        "UPDATE Product SET prod_progr_id = 7 WHERE prod_pkey = 'CAMISA';"
        "UPDATE Product SET prod_sell_pric2 = prod_sell_price - 5 WHERE prod_pkey LIKE "
        "'CAMISA-%';");
  }
  void TearDown() override {
    order_entry_services() = {};
    OrderEntryTest::TearDown();
  }
};

// Confirmed, the children given a quantity become lines at their list-2 price, in the dialog's
// order; cancelled, nothing is added; either way the entry is emptied.
TEST_F(OrderEntryGradeTest, GradeParentIsSplitOverItsChildren) {
  for (bool confirmed : {true, false}) {
    std::string asked;
    order_entry_services().grade_split = [&](const std::string& parent, double qty, int list) {
      asked = parent + "/" + std::to_string(static_cast<int>(qty)) + "/" + std::to_string(list);
      return confirmed ? Split{{{"CAMISA-G", 2}, {"CAMISA-P", 0}, {"CAMISA-P", 3}}} : Split{};
    };
    auto f = open_form(2);
    fill_header(*f);
    f->perProduto.SetCode("CAMISA");
    f->perProduto.RaiseLookup(ui::kLookupCode);
    f->Select_Price_List(2);
    f->cboPreco_Click();
    f->txtQty.SetText("5");
    f->cmdAdicionar_Click();
    EXPECT_EQ(asked, "CAMISA/5/2");
    EXPECT_EQ(f->perProduto.Code(), "");
    if (!confirmed) {
      EXPECT_EQ(f->rptItens.Records().Count(), 0);
      continue;
    }
    ASSERT_EQ(f->rptItens.Records().Count(), 2);
    const ui::ReportRecord& g = f->rptItens.Records().Record(0);
    const ui::ReportRecord& p = f->rptItens.Records().Record(1);
    EXPECT_EQ(text(g, item_col::Codigo), "CAMISA-G");
    EXPECT_EQ(number(g, item_col::Qtde), 2);
    EXPECT_EQ(number(g, item_col::Unitario), 40);
    EXPECT_EQ(text(p, item_col::ProdKey), "CAMISA-P");
    EXPECT_EQ(number(p, item_col::SubTotal), 3 * 35);
    EXPECT_EQ(text(p, item_col::ListaPreco), "2");
  }
}

// Without the grade dialog installed the parent is not added as one line.
TEST_F(OrderEntryGradeTest, WithoutTheDialogNothingIsAdded) {
  auto f = open_form(2);
  fill_header(*f);
  host.answer("O desdobramento de grade não está disponível.", ui::vbOK);
  add_line(*f, "CAMISA", 5, 40);
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
}

}  // namespace
}  // namespace sales::test
