// The item grid's footer row sums the lines' quantities and amounts after each recalculation.
#include <gtest/gtest.h>

#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

TEST_F(OrderEntryTest, FooterRowSumsTheLines) {
  auto f = open_form(2);
  fill_header(*f);
  // The freight is entered before any line exists, so the footer's 10 must come from the shares
  // given to the two lines as they are added.
  f->txtFrete.SetText("10,00");
  f->txtFrete.LostFocus();
  add_line(*f, "P1", 2.5, 100);
  add_line(*f, "P2", 1, 50);
  ASSERT_EQ(f->rptItens.FooterRecords().Count(), 1);
  const ui::ReportRecord& footer = f->rptItens.FooterRecords().Record(0);
  // Quantities 2.5 and 1 show as "3,500", and the amounts are 2.5 × 100 + 1 × 50 = 300.
  EXPECT_EQ(footer.Item(item_col::Qtde).Caption(), "3,500");
  EXPECT_DOUBLE_EQ(number(footer, item_col::SubTotal), 300);
  EXPECT_DOUBLE_EQ(number(footer, item_col::FreteRat), 10);
  EXPECT_DOUBLE_EQ(number(footer, item_col::TotalComImpostos),
                   number(f->rptItens.Records().Record(0), item_col::TotalComImpostos) +
                       number(f->rptItens.Records().Record(1), item_col::TotalComImpostos));
  // Deleting the records does not go through the form, so the totals are recalculated explicitly;
  // the footer row remains and drops to 0.
  f->rptItens.Records().DeleteAll();
  f->CalculaTotais(true);
  EXPECT_EQ(number(f->rptItens.FooterRecords().Record(0), item_col::SubTotal), 0);
}

}  // namespace
}  // namespace sales::test
