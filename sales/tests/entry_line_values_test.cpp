// The quantity and price of every line of a sales order or a budget are checked before the
// save: a quantity of zero or less, a negative price, or a value past what the system stores is
// refused in Portuguese with nothing written; a free line (price 0) and fractional quantities
// go through.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/constants.h"
#include "sales/tests/budget_fixture.h"

namespace sales::test {
namespace {

class EntryLineValuesTest : public BudgetTest {};

struct LineCase {
  double qty, price;
  const char* refusal;  // nullptr: saved
};

constexpr const char* kTooLarge =
    "O valor do item 1 (P1) é grande demais: quantidade, preço e total do item devem ficar "
    "abaixo de 100.000.000.000.000,00.";
const LineCase kCases[] = {
    {0, 10, "A quantidade do item 1 (P1) deve ser maior que zero."},
    {-5, 10, "A quantidade do item 1 (P1) deve ser maior que zero."},
    {5, -10, "O preço unitário do item 1 (P1) não pode ser negativo."},
    {1, 1e15, kTooLarge},
    {1e9, 1e6, kTooLarge},
    {5, 0, nullptr},
    {2.375, 10.125, nullptr},
};

TEST_F(EntryLineValuesTest, SalesOrderLinesOutOfRangeAreRefusedBeforeAnythingIsWritten) {
  for (const LineCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.qty << " x " << c.price);
    conn().execute("DELETE FROM Sell_Order_Iten; DELETE FROM Sell_Order");
    auto o = order("C1", "SERV");  // a type that reserves no stock
    auto l = line("P1", c.qty);
    l->Unit_Pric = c.price;
    l->Orde = 1;
    o->AddItem(l);
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    EXPECT_EQ(o->Save(), c.refusal == nullptr);
    EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order"), c.refusal ? "0" : "1");
  }
}

TEST_F(EntryLineValuesTest, BudgetLinesOutOfRangeAreRefusedBeforeAnythingIsWritten) {
  for (const LineCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.qty << " x " << c.price);
    conn().execute("DELETE FROM Sell_Order_Budget_Iten; DELETE FROM Sell_Order_Budget");
    Cls_Sell_Order_Budget b = budget({{"P1", c.qty}});
    b.lines[0].Unit_Pric = c.price;
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    EXPECT_EQ(b.Save(), c.refusal == nullptr);
    EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget"), c.refusal ? "0" : "1");
  }
}

// A document whose lines go out with the sign turned takes a negative quantity, never zero.
TEST_F(EntryLineValuesTest, NegativeLinesWhereTheDocumentAllowsThemButNeverZero) {
  for (const double qty : {-5.0, 0.0}) {
    SCOPED_TRACE(qty);
    const bool saved = qty != 0;
    conn().execute(
        "DELETE FROM Sell_Order_Iten; DELETE FROM Sell_Order; DELETE FROM Sell_Order_Budget_Iten;"
        " DELETE FROM Sell_Order_Budget");
    auto o = order("C1", "SERV");
    o->Negative_Lines = true;
    auto l = line("P1", qty);
    l->Unit_Pric = 10;
    l->Orde = 1;
    o->AddItem(l);
    Cls_Sell_Order_Budget b = budget({{"P1", qty}});
    b.Negative_Lines = true;
    b.lines[0].Unit_Pric = 10;
    if (!saved) {
      host.answer("A quantidade do item 1 (P1) deve ser maior que zero.", ui::vbOK);
      host.answer("A quantidade do item 1 (P1) deve ser maior que zero.", ui::vbOK);
    }
    EXPECT_EQ(o->Save(), saved);
    EXPECT_EQ(b.Save(), saved);
    EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM Sell_Order) + (SELECT count(*) FROM"
                     " Sell_Order_Budget)"),
              saved ? "2" : "0");
  }
}

}  // namespace
}  // namespace sales::test
