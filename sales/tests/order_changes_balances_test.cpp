// The change of an open order's balances: the checks of each edited cell, and the writing back
// of the items with their taxes, the quantities released for invoicing kept within what stays
// open, the order's total, its installments and their split, and the reservations, in one
// transaction under its own right.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/constants.h"
#include "sales/screens/order_changes/frmPedVenda_AlterItens.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

using A = frmPedVenda_AlterItens;

// Starts from one saved order of three items, 5 units each, in different states of release and
// invoicing. Both tests drive the form through a scripted modal and then read the database.
class OrderChangesTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    for (const char* p : {"P1", "P2", "P3"}) product(p, "100");
    auto o = order();
    o->Carr_Valo = 10;
    o->Desp_Acess_Valo = vb::Currency::from_units(5);
    o->Disc_Valo = 3;
    // Items are numbered 1 to 3, and the SQL below and the expected strings rely on that order.
    // Grid rows count from 0, so row 1 is item 2.
    int n = 0;
    for (const char* p : {"P1", "P2", "P3"}) {
      auto l = line(p, 5);
      l->Orde = ++n;
      o->AddItem(l);
    }
    // The key is read after saving, and a failed save ends the set-up here, before any statement
    // uses the key.
    ASSERT_TRUE(o->Save());
    key_ = o->Pkey;
    // The first update covers all items, so item 3's own 4 has to follow it. As
    // quantity/cancelled/released the items start at 5/0/2, 5/0/2 and 5/0/4, and item 2 has 1 unit
    // invoiced.
    conn().execute_script(
        "UPDATE Sell_Order_Iten SET seli_qty_faturar = 2;"
        "UPDATE Sell_Order_Iten SET seli_qty_faturado = 1 WHERE seli_orde = 2;"
        "UPDATE Sell_Order_Iten SET seli_qty_faturar = 4 WHERE seli_orde = 3;");
    // Installments the order may already have are removed first, so that the two inserted next add
    // up to exactly 100 percent.
    conn().execute("DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1", {db::Value(key_)});
    conn().execute(
        "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_perc, seto_days)"
        " VALUES ('T30', $1, 30, 30), ('T70', $1, 70, 60)",
        {db::Value(key_)});
    // Two halves of the first installment start at an amount of 1, so the 28.8 expected later
    // shows that they were recalculated.
    conn().execute(
        "INSERT INTO Sell_Order_ToReceive_Detail (sotd_seto_fkey, sotd_percentual, sotd_valor)"
        " VALUES ('T30', 50, 1), ('T30', 50, 1)");
  }
  // Left out of the set-up because one test first checks the refusal. The row is built from the
  // registered function, so if that name and form are not registered, nothing is inserted and no
  // error is raised.
  void grant() {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'ALTERAR SALDOS DO"
        " PEDIDO' AND fuse_form_name = 'frmPedVenda_AlterItens'",
        {db::Value(Session().UserKey)});
  }
  // Types text into a cell as a user would and tells whether the form accepted it. Numbers are
  // typed with a decimal comma.
  static bool edit(A& a, int row, int col, const std::string& typed) {
    ui::ReportRow& r = a.rptItens.Rows().Row(row);
    return a.rptItens.user_edit(r, *a.rptItens.Columns().Find(col), vb::Variant(typed));
  }
  // Reads the stored items, not the grid, as quantity/cancelled/released in item order. trim_scale
  // drops trailing zeros, so that 5.00 reads as 5.
  std::string items() {
    return scalar(
        "SELECT string_agg(trim_scale(seli_qty) || '/' || trim_scale(seli_qty_cancelado) || '/' ||"
        " trim_scale(seli_qty_faturar), ',' ORDER BY seli_orde) FROM Sell_Order_Iten WHERE"
        " seli_vivi_fkey = $1",
        {db::Value(key_)});
  }
  std::string key_;
};

TEST_F(OrderChangesTest, EachEditedCellIsCheckedAgainstInvoicedAndCancelled) {
  grant();
  // The steps are registered first and run when the form opens inside change_order_balances below.
  host.on_modal<A>([&](A& a) {
    // The cases share one form, so accepted values carry over and the order matters. Item 2 has 1
    // invoiced: 0,99 is too little and 1 is just enough. With the quantity back at 5, at most 5 -
    // 1 = 4 can be cancelled, so 4,01 is refused.
    const struct {
      int row, col;
      const char* typed;
      bool accepted;
    } cases[] = {
        {0, A::kQtde, "0", false},         {0, A::kQtde, "abc", false},
        {1, A::kQtde, "0,99", false},      {1, A::kQtde, "1", true},
        {1, A::kQtde, "5", true},          {1, A::kCancelado, "-1", false},
        {1, A::kCancelado, "4,01", false}, {1, A::kCancelado, "4", true},
        {0, A::kQtde, "7,349", true},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      // A refusal shows a message, which needs its answer queued before the edit.
      if (!c.accepted) host.answer(1);
      EXPECT_EQ(edit(a, c.row, c.col, c.typed), c.accepted);
    }
    // The typed digits show; the value is cut to two decimals.
    EXPECT_EQ(a.rptItens.Records().Record(0).Item(A::kQtde).Caption(), "7,349");
    EXPECT_EQ(a.rptItens.Records().Record(0).Item(A::kQtde).Value().to_currency().to_string(),
              "7.34");
    // Quantity below invoiced plus the cancelled quantity typed before it.
    host.answer(1);
    // Item 2 still has 4 cancelled from the cases above, and with 1 invoiced it needs at least 5,
    // so 4,5 is refused.
    EXPECT_FALSE(edit(a, 1, A::kQtde, "4,5"));
    a.cmdFechar.user_click();
  });
  order_release::change_order_balances(key_);
  // Accepted edits stay in the grid until they are applied; closing the form leaves the stored
  // items as the set-up made them.
  EXPECT_EQ(items(), "5/0/2,5/0/2,5/0/4");
}

TEST_F(OrderChangesTest, ApplyingWritesItemsTotalsInstallmentsAndReservationsAtOnce) {
  // Without the right nothing opens.
  host.answer("Você não possui permissão para alterar os saldos do pedido de venda.", ui::vbOK);
  order_release::change_order_balances(key_);
  grant();
  host.on_modal<A>([&](A& a) {
    EXPECT_TRUE(edit(a, 0, A::kQtde, "8"));
    // Cancelling does not lower the order's total: the 18 units counted below are 8 + 5 + 5, with
    // item 3 still at its full 5.
    EXPECT_TRUE(edit(a, 2, A::kCancelado, "2"));
    host.answer("Confirma alteração nos saldos?", ui::vbNo);
    a.cmdAlterar.user_click();
    // Answering no writes nothing, and the form stays open with both edits, which the second click
    // then applies.
    EXPECT_EQ(items(), "5/0/2,5/0/2,5/0/4");
    host.answer("Confirma alteração nos saldos?", ui::vbYes);
    host.answer("Saldos atualizados com sucesso.", ui::vbOK);
    a.cmdAlterar.user_click();
  });
  order_release::change_order_balances(key_);
  // Released quantities stay, cut to what is still open (item 3: 5 - 2 cancelled).
  EXPECT_EQ(items(), "8/0/2,5/0/2,5/2/3");
  // 18 x 10 + freight 10 + expenses 5 - discount 3.
  EXPECT_EQ(number("SELECT vivi_valu FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(key_)}),
            "192");
  // The new total of 192 is split by percentage: 30 percent is 57.6 and 70 percent is 134.4. The
  // days are kept.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(seto_valu) || '@' || seto_days, ',' ORDER BY"
                   " seto_perc) FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
                   {db::Value(key_)}),
            "57.6@30,134.4@60");
  // Each half is 50 percent of the 57.6 installment. Both amounts are equal, so the query needs no
  // order.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(sotd_valor)::text, ',') FROM"
                   " Sell_Order_ToReceive_Detail"),
            "28.8,28.8");
  // What stays reserved is quantity less invoiced less cancelled: 8, then 5 - 1 = 4, then 5 - 2 =
  // 3.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(stol_qty)::text, ',' ORDER BY seli_orde) FROM"
                   " Stock_Lock JOIN Sell_Order_Iten ON stol_seli_fkey = seli_pkey WHERE"
                   " stol_qty <> 0"),
            "8,4,3");
}

}  // namespace
}  // namespace sales::test
