// Cancelling an order's open quantities and readjusting its reservations to what stays open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

// Builds stored orders in chosen states of invoicing and cancellation, and reads their lines back
// as compact text to compare.
class SellOrderCancelTest : public SellOrderTest {
 protected:
  // A stored stock-moving order of lines of P1 with (ordered, invoiced, cancelled).
  std::string stored_with(std::initializer_list<std::tuple<double, double, double>> lines) {
    // The order is saved through its class first, with a quantity of 1 per line, and the wanted
    // quantities are then written straight to the table. Its reservations therefore still match
    // the saved quantity of 1.
    auto o = order();
    int n = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      auto l = line("P1", 1);
      l->Orde = ++n;
      o->AddItem(l);
    }
    EXPECT_TRUE(o->Save());
    // Restarts the numbering so that each update reaches the line saved with the same seli_orde.
    n = 0;
    for (auto [qty, invoiced, cancelled] : lines) {
      // The quantity to invoice starts at 1, so a line that was cancelled (0) can be told from one
      // left alone (still 1).
      conn().execute(
          "UPDATE Sell_Order_Iten SET seli_qty = $1, seli_qty_total = $1, seli_qty_faturado = $2,"
          " seli_qty_cancelado = $3, seli_qty_faturar = 1 WHERE seli_vivi_fkey = $4 AND"
          " seli_orde = $5",
          {db::Value(qty), db::Value(invoiced), db::Value(cancelled), db::Value(o->Pkey),
           db::Value(++n)});
    }
    return o->Pkey;
  }
  // Gives each line as ordered/cancelled/to invoice/unit price, in line order; trim_scale drops
  // trailing zeros, so 10.00 reads as 10.
  std::string lines(const std::string& key) {
    return scalar(
        "SELECT string_agg(trim_scale(seli_qty) || '/' || trim_scale(seli_qty_cancelado) || '/' ||"
        " trim_scale(seli_qty_faturar) || '/' || trim_scale(seli_unit_pric), ',' ORDER BY"
        " seli_orde) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
        {key});
  }
  std::vector<CrmEvent> events;
  // Replaces the CRM service with a recorder, so it has to run before the cancellation.
  void record_events() {
    sell_order_services().add_crm_event = [this](db::Connection&, const CrmEvent& e) {
      events.push_back(e);
    };
  }
};

TEST_F(SellOrderCancelTest, OpenQuantitiesAreCancelledAndTheReasonRecorded) {
  product("P1", "100");
  record_events();
  const std::string key =
      stored_with({{10, 3, 0}, {5, 5, 0}, {10, 0, 4}, {10, 12, 0}, {-2, 0, 0}, {-2, -2, 0}});
  ASSERT_TRUE(Cls_Sell_Order().Cancelar_Pedido(key, "cliente desistiu"));
  // A line's cancelled quantity becomes ordered less invoiced: 10 − 3 = 7, and 10 − 0 = 10 where 4
  // were already cancelled. The fully invoiced 5 and the over-invoiced 10 stay untouched. Negative
  // lines follow the same rule with the sign turned: −2 with nothing invoiced is cancelled whole.
  EXPECT_EQ(lines(key), "10/7/0/10,5/0/1/10,10/10/0/10,10/0/1/10,-2/-2/0/10,-2/0/1/10");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].subject, "VOQMARN 5.0: ATENÇÃO! O PV 0000000001 foi cancelado.");
  EXPECT_NE(events[0].memo.find("\r\nMotivo: cliente desistiu\r\n\r\n** MENSAGEM GERADA"),
            std::string::npos);
  // Nothing is open any more: no line holds stock.
  EXPECT_EQ(balance("P1"), "100/0");

  events.clear();
  // Cancelling again with a reason of spaces only still succeeds and records no event.
  ASSERT_TRUE(Cls_Sell_Order().Cancelar_Pedido(key, "   "));
  EXPECT_TRUE(events.empty());
}

TEST_F(SellOrderCancelTest, TheZeroingModeClearsOnlyTheLinesNeverInvoiced) {
  product("P1", "100");
  setting("VIVI_CANCELAMENTO_ZERAR", "1");
  const std::string key = stored_with({{4, 2, 0}, {3, 0, 0}});
  ASSERT_TRUE(Cls_Sell_Order().Cancelar_Pedido(key, ""));
  // The line with 2 of 4 invoiced keeps everything. The untouched line of 3 loses its quantity and
  // price, while its cancelled quantity stays 0.
  EXPECT_EQ(lines(key), "4/0/1/10,0/0/1/0");
}

TEST_F(SellOrderCancelTest, ReadjustingGivesEachLineItsOwnOpenQuantity) {
  product("P1", "100");
  // Another order already holds 6 of the product in the same warehouse.
  auto other = order();
  other->AddItem(line("P1", 6));
  ASSERT_TRUE(other->Save());
  const std::string key = stored_with({{10, 4, 0}});
  // Clears the reservation made on saving, so the 6 still held belong to the other order alone.
  conn().execute(
      "UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_seli_fkey IN (SELECT seli_pkey"
      " FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1)",
      {db::Value(key)});
  ASSERT_EQ(balance("P1"), "94/6");
  Cls_Sell_Order().Ajusta_Empenho(key);
  // The line's open quantity is 10 − 4 = 6, held on top of the other order's 6: 12 held and 88
  // free.
  EXPECT_EQ(balance("P1"), "88/12");

  // A type that moves no stock holds nothing.
  conn().execute("UPDATE Sell_Order SET vivi_moty_fkey = 'SERV' WHERE vivi_pkey = $1",
                 {db::Value(key)});
  Cls_Sell_Order().Ajusta_Empenho(key);
  // Only this order's 6 are released; the other order keeps its own.
  EXPECT_EQ(balance("P1"), "94/6");
}

}  // namespace
}  // namespace sales::test
