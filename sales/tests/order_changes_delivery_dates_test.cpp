// The confirmation of a new order's delivery dates: a date or days typed per item, each
// refused when it is none, and every item's dates and its production orders' forecast written
// in one transaction on confirming.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "sales/screens/order_changes/frmPedVenda_DataEntrega.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

using E = frmPedVenda_DataEntrega;

// Writes its order with plain SQL, so that the dates and the links to production orders are
// exactly known, and pins the clock because the days shown are counted from today.
class OrderDeliveryDatesTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    // Today is 10 March 2026 for the session's connection as well as for the program. The pin is
    // optional because that connection is taken from the session after the base set-up has run.
    clock_.emplace(vb::DateTime::from_parts(2026, 3, 10, 9, 30, 0),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    // OP1 and OP2 both serve item I1, while OP3 serves none and I2 has no production order. This
    // shows that a forecast moves through the link alone.
    conn().execute_script(
        "UPDATE Customer SET cust_alia = 'CLIENTE UM' WHERE cust_pkey = 'C1';"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey) VALUES ('O1',"
        " '0000000055', 'C1');"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_bar__code,"
        " seli_qty, seli_deli_date) VALUES ('I1', 'O1', 1, 'A1', 2, '2026-03-20'),"
        " ('I2', 'O1', 2, 'B1', 3, '2026-03-15');"
        "INSERT INTO Production_Order (pror_pkey, pror_prev_date) VALUES ('OP1', '2026-01-01'),"
        " ('OP2', '2026-01-01'), ('OP3', '2026-01-01');"
        "INSERT INTO Production_Order_Dependency (podp_pror_fkey, podp_seli_fkey) VALUES"
        " ('OP1', 'I1'), ('OP2', 'I1');");
    // The forecast update is supplied through a hook that gets an item's key and its date. It
    // works on the connection it is handed, so the update belongs to whatever transaction is open
    // there.
    order_release::order_release_hooks().production_forecast =
        [](db::Connection& c, const std::string& seli, const vb::DateTime& date) {
          c.execute(
              "UPDATE Production_Order SET pror_prev_date = $1 WHERE pror_pkey IN (SELECT"
              " podp_pror_fkey FROM Production_Order_Dependency WHERE podp_seli_fkey = $2)",
              {db::Value(date), db::Value(seli)});
        };
  }
  void TearDown() override {
    // The pin was given a pointer to the session's connection, so it is released before the base
    // fixture is torn down.
    clock_.reset();
    SellOrderTest::TearDown();
  }
  static bool edit(E& e, int row, int col, const char* typed) {
    return e.rptItens.user_edit(e.rptItens.Rows().Row(row), *e.rptItens.Columns().Find(col),
                                vb::Variant(typed));
  }
  // Reads the shown text, so dates are compared as day/month/year and days as whole numbers.
  static std::string cell(E& e, int row, int col) {
    return e.rptItens.Records().Record(row).Item(col).Caption();
  }
  std::optional<voq::test::ClockPin> clock_;
};

TEST_F(OrderDeliveryDatesTest, DatesOrDaysAreConfirmedWithTheProductionForecast) {
  host.on_modal<E>([&](E& e) {
    EXPECT_EQ(e.panPedido.Caption(), "0000000055");
    EXPECT_EQ(e.panCliente.Caption(), "CLIENTE UM");
    // From 10 March to the stored 20 March is 10 days.
    EXPECT_EQ(cell(e, 0, E::kDias), "10");
    host.answer("Valor Inválido.", ui::vbOK);
    EXPECT_FALSE(edit(e, 0, E::kDias, "dez"));
    host.answer("Data Inválida.", ui::vbOK);
    // The text has the form of a date, but February has no 31st, so it is refused like any other
    // invalid date.
    EXPECT_FALSE(edit(e, 0, E::kEntrega, "31/02/2026"));
    // Days are cut, not rounded: 12,7 counts as 12 and gives 22 March, where rounding would give
    // the 23rd.
    EXPECT_TRUE(edit(e, 0, E::kDias, "12,7"));
    EXPECT_EQ(cell(e, 0, E::kEntrega), "22/03/2026");
    // A date before today is accepted, and its days turn negative: 9 March is -1.
    EXPECT_TRUE(edit(e, 1, E::kEntrega, "09/03/2026"));
    EXPECT_EQ(cell(e, 1, E::kDias), "-1");
    e.user_close();  // the window closes only by confirming
    EXPECT_TRUE(e.loaded());
    e.cmdAlterar.user_click();
  });
  order_release::confirm_order_delivery_dates("", "O1");
  // Confirming writes the same day to all three date columns of each item. The casts to date leave
  // any time of day out of the comparison.
  EXPECT_EQ(scalar("SELECT string_agg(seli_deli_date::date || '/' || seli_deli_date_original::date"
                   " || '/' || seli_entrega_fabrica::date, ',' ORDER BY seli_orde) FROM"
                   " Sell_Order_Iten"),
            "2026-03-22/2026-03-22/2026-03-22,2026-03-09/2026-03-09/2026-03-09");
  // Both production orders of I1 take its new date, 22 March, and the unlinked OP3 keeps 1
  // January.
  EXPECT_EQ(scalar("SELECT string_agg(pror_pkey || ':' || pror_prev_date::date, ',' ORDER BY"
                   " pror_pkey) FROM Production_Order"),
            "OP1:2026-03-22,OP2:2026-03-22,OP3:2026-01-01");
}

}  // namespace
}  // namespace sales::test
