// Deleting a purchase order with what hangs from it, the refusals, and the quantities still
// on order.
#include "purchasing/buy_orders/buy_order_deletion.h"

#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "purchasing/tests/buy_order_fixture.h"

namespace purchasing {
namespace {

// Refusals are judged by comparing row totals taken before and after the call, so a delete that
// stopped halfway would show up as a lower number.
class BuyOrderDeletionTest : public test::BuyOrderTest {
 protected:
  void SetUp() override {
    BuyOrderTest::SetUp();
    // Exclui_BuyOrder is refused without the right to delete. The second test takes that right
    // away again by overwriting the tag in VOQ_Rights.
    grant_form_rights({.menu = "MNU_COMPRAS_PEDIDOS", .form = "frmProduct_Request_Maintenance"});
  }
  // A stored order with its children: a CRM event with a reminder, a decision, a share and
  // an attachment.
  std::string order_with_children() {
    Cls_Buy_Order o = new_order("10", 2);
    o.Add_Account("CC01", vb::Currency::from_units(100));
    // The counter gives each order made within one test its own document number: D1, D2 and so on.
    o.Docu_numb = "D" + std::to_string(++orders_);
    // The order is stored first because the rows below refer to it. EXPECT is used since ASSERT
    // cannot return from a function that yields a string, so after a failed save the inserts still
    // run.
    EXPECT_TRUE(o.Save_BuyOrder());
    // The event key is "EV" plus the order key, which lets rows_of find the reminder and the
    // extension even when the event row itself is gone.
    conn().execute(
        "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_id, crmf_buyo_fkey) VALUES ($1, $1, $2)",
        {"EV" + o.Pkey, o.Pkey});
    conn().execute("INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey) VALUES ($1, $1)",
                   {"EV" + o.Pkey});
    conn().execute("INSERT INTO CRM_follow_Up_Extensao (crmxt_pkey, crmxt_crmf_id) VALUES ($1, $1)",
                   {"EV" + o.Pkey});
    // Attachments hang from the numeric buyo_id, not from the key, so the id is looked up from the
    // stored order.
    conn().execute(
        "INSERT INTO Pedido_Compra_Anexos (pdcan_buyo_id) SELECT buyo_id FROM Buy_Order WHERE"
        " buyo_pkey = $1",
        {o.Pkey});
    return o.Pkey;
  }
  // Adds eight counts into one total, which is 0 only when every table is clear. Attachments are
  // counted over the whole table, because their buyo_id cannot be traced once the order row is
  // deleted; a second order with attachments in the same test would distort the total.
  long rows_of(const std::string& key) {
    return value(
               "SELECT (SELECT count(*) FROM Buy_Order WHERE buyo_pkey = $1)"
               " + (SELECT count(*) FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1)"
               " + (SELECT count(*) FROM CRM_Follow_Up WHERE crmf_buyo_fkey = $1)"
               " + (SELECT count(*) FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = 'EV' || $1)"
               " + (SELECT count(*) FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id = 'EV' || $1)"
               " + (SELECT count(*) FROM QIX_Pedidos_Compra_Aprovacoes WHERE pcapr_buyo_fkey = $1)"
               " + (SELECT count(*) FROM QIX_Buy_Order_Account WHERE borc_buyo_fkey = $1)"
               " + (SELECT count(*) FROM Pedido_Compra_Anexos)",
               {key})
        .to_long();
  }
  int orders_ = 0;
};

TEST_F(BuyOrderDeletionTest, AnOrderGoesWithAllItHoldsOrNotAtAll) {
  const std::string received = order_with_children();
  conn().execute("INSERT INTO Fiscal_Document_In (fiin_pkey) VALUES ('NF1')");
  conn().execute(
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey) VALUES ('I1', 'NF1')");
  // An item key is the order key plus a three-digit position. Tying the receipt to item 002 leaves
  // item 001 free, so a delete going item by item would have removed something before it was
  // refused.
  conn().execute(
      "INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiit_fkey, fioi_buoi_fkey)"
      " VALUES ('I1', $1)",
      {received + "002"});
  const long before = rows_of(received);
  Cls_Buy_Order o;
  host.answer(buy_orders::kItemInUseText, ui::vbOK);
  EXPECT_FALSE(o.Exclui_BuyOrder(received));
  EXPECT_EQ(rows_of(received), before);  // the first item too

  conn().execute("DELETE FROM Fiscal_Document_In_Item_Buy_Order_Item");
  // R1 names item 001 and blocks the delete. R2 names only the order, which does not block it.
  conn().execute(
      "INSERT INTO Requisition (requ_pkey, requ_buyo_fkey, requ_buoi_fkey) VALUES"
      " ('R1', $1, $2), ('R2', $1, NULL)",
      {received, received + "001"});
  host.answer(buy_orders::kItemInUseText, ui::vbOK);
  EXPECT_FALSE(o.Exclui_BuyOrder(received));

  conn().execute("DELETE FROM Requisition WHERE requ_pkey = 'R1'");
  EXPECT_TRUE(o.Exclui_BuyOrder(received));
  EXPECT_EQ(rows_of(received), 0);
  // The requisition that named only the order no longer points at it.
  EXPECT_TRUE(value("SELECT requ_buyo_fkey FROM Requisition WHERE requ_pkey = 'R2'").is_null());

  // Deleting a key that no longer exists is reported and returns false. With the two refusals
  // above that makes three dialogs; the successful delete showed none.
  host.answer(buy_orders::kOrderNotDeletedText, ui::vbOK);
  EXPECT_FALSE(o.Exclui_BuyOrder(received));
  EXPECT_EQ(host.dialogs().size(), 3u);
}

TEST_F(BuyOrderDeletionTest, DeletingNeedsTheRightOnEveryPath) {
  const std::string key = order_with_children();
  // There is no WHERE, so every rights row gets this tag, under which deleting is refused.
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HIEP'");
  Cls_Buy_Order o;
  host.answer(buy_orders::kNoDeleteRightText, ui::vbOK);
  EXPECT_FALSE(o.Exclui_BuyOrder(key));
  EXPECT_EQ(value("SELECT count(*) FROM Buy_Order").to_long(), 1);
}

TEST_F(BuyOrderDeletionTest, QuantityOnOrderSumsTheOpenItems) {
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_regi_date) VALUES"
      " ('A', ' 130 ', '2024-03-02'), ('B', '123', '2024-03-01'), ('C', '140', '2024-03-03')");
  // Open quantity is ordered less delivered less cancelled, with NULL taken as 0. For P that is
  // 2.5 + 6 + 4 = 12.5. C1 leaves 10 - 7 - 3 = 0, and C2 at 10 - 12 = -2 is left out, not
  // subtracted.
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
      " buoi_deli_qty, buoi_canc_qty, buoi_deli_date, buoi_unit_pric) VALUES"
      " ('A1', 'A', 'P', 2.5, 0, 0, '2024-03-12', 4),"
      " ('B1', 'B', 'P', 6, 0, NULL, '2024-03-05', 1),"
      " ('B2', 'B', 'P', 4, NULL, 0, '2024-03-01', 1),"
      " ('C1', 'C', 'P', 10, 7, 3, '2024-03-09', 1),"   // nothing open
      " ('C2', 'C', 'P', 10, 12, 0, '2024-03-09', 1),"  // over-delivered
      " ('C3', 'C', 'Q', 5, 1, 0, '2024-03-09', 2)");
  Cls_Buy_Order o;
  EXPECT_EQ(o.Get_Saldo_Encomendado("P").to_string(), "12.5");
  EXPECT_EQ(o.Get_Saldo_Encomendado("NONE").to_string(), "0");
  std::string text = "stale";
  EXPECT_EQ(o.Get_Saldo_Encomendado_Analitico("P", text).to_string(), "12.5");
  // Items are grouped by order: B shows 6 + 4 = 10 with the later of its two delivery dates. The
  // blanks around 130 are trimmed, and the text uses a decimal comma where to_string gives a
  // point.
  EXPECT_EQ(text, "[PC:123 QTDE:10 DATA:05/03/2024], [PC:130 QTDE:2,5 DATA:12/03/2024]");
  EXPECT_EQ(o.Get_Saldo_Encomendado_Analitico("NONE", text).to_string(), "0");
  // The caller's string is replaced even when nothing is open, so no earlier text survives.
  EXPECT_EQ(text, "");
  // These two work differently from the balance above: cancellations are not deducted and
  // over-delivery counts as negative. Quantity is 3 - 2 + 4 = 5, and value, at unit prices 1, 1
  // and 2, is 3 - 2 + 8 = 9.
  EXPECT_EQ(o.get_QtyRemain("C").to_string(), "5");
  EXPECT_EQ(o.get_ValueRemain("C").to_string(), "9");
}

}  // namespace
}  // namespace purchasing
