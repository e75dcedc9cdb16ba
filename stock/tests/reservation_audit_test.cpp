// Reservation audits: a reservation row brought back to what its origin still needs, the walk
// over every open sales-order item and every pending production order, and the audit of the
// production reservations with the picking-complete marks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/screens/forms/main_window_services.h"
#include "core/tests/recording_main_window.h"
#include "platform/testing/support.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui_test/test_host.h"
#include "stock/reservation/reservation.h"
#include "stock/screens/reservation/reservation_audit_screen.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using voq::test::error_of;
using Calls = std::vector<std::pair<std::string, std::string>>;

class ReservationAuditTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    warehouse(kOther, "Loja");
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
        " ('VENDA', 'Venda', 'S', 1), ('REMESSA', 'Remessa', 'S', 0)");
    product("P1");
    product("P2");
    stock_row("P1", kMain, "20");
    stock_row("P1", kOther, "20");
    stock_row("P2", kMain, "20");
    production_reservation_services().Ajustar_Empenho = [this](const std::string& order,
                                                               const std::string& line) {
      adjusted.emplace_back(order, line);
    };
  }
  void TearDown() override {
    production_reservation_services() = {};
    StockAreaTest::TearDown();
  }

  // A sales order of the movement type, with one item of it.
  void item(const std::string& key, const std::string& order, const std::string& product,
            const std::string& warehouse, double ordered, double invoiced = 0, double cancelled = 0,
            const std::string& type = "VENDA") {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_moty_fkey) VALUES ($1, $2) ON CONFLICT DO "
        "NOTHING",
        {db::Value(order), db::Value(type)});
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_almx_fkey,"
        " seli_qty, seli_qty_faturado, seli_qty_cancelado) VALUES ($1, $2, $3, $4, $5, $6, $7)",
        {db::Value(key), db::Value(order), db::Value(product), db::Value(warehouse),
         db::Value(ordered), db::Value(invoiced), db::Value(cancelled)});
  }
  void reserve(const std::string& product, double qty, const std::string& seli,
               const std::string& warehouse = kMain, const std::string& poit = "") {
    std::string serial;
    ASSERT_TRUE(
        Stock_Reservations().Add_Lock(product, qty, serial, "", "", seli, poit, warehouse, ""));
  }
  std::string key_of(const std::string& seli) {
    return scalar("SELECT stol_pkey FROM Stock_Lock WHERE stol_seli_fkey = $1", {db::Value(seli)});
  }
  // What an origin holds, per row: "qty@warehouse", in warehouse order; "" for none.
  std::string held(const std::string& column, const std::string& key) {
    return scalar(
        "SELECT COALESCE(string_agg(trim_scale(l.stol_qty) || '@' || s.stoc_almx_fkey,"
        " ',' ORDER BY s.stoc_almx_fkey), '') FROM Stock_Lock l JOIN Stock s ON"
        " s.stoc_pkey = l.stol_stoc_fkey WHERE l." +
            column + " = $1",
        {db::Value(key)});
  }
  // The row versions of every reservation: any write, even of the same value, changes them.
  std::string versions() {
    return scalar("SELECT string_agg(xmin::text, ',' ORDER BY stol_pkey) FROM Stock_Lock");
  }
  void production_order(const std::string& key, double qty, int picking_complete = 0) {
    conn().execute(
        "INSERT INTO Production_Order (pror_pkey, pror_prod_fkey, pror_qty, "
        "pror_romaneio_concluido) VALUES ($1, 'P2', $2, $3)",
        {db::Value(key), db::Value(qty), db::Value(picking_complete)});
  }
  void schedule(const std::string& key, const std::string& order, double produced, double deviation,
                const std::string& picking_invoice = "", int cancelled = 0) {
    conn().execute(
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty_produzido,"
        " prom_qty_desvio, prom_romaneio_fiou_fkey, prom_romaneio_cancelado) VALUES ($1, $2, $3,"
        " $4, NULLIF($5, ''), $6)",
        {db::Value(key), db::Value(order), db::Value(produced), db::Value(deviation),
         db::Value(picking_invoice), db::Value(cancelled)});
  }
  void line(const std::string& key, const std::string& order) {
    conn().execute(
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey)"
        " VALUES ($1, $2, 'P1')",
        {db::Value(key), db::Value(order)});
  }

  Calls adjusted;
  ui::Form window{"frmAudit"};
  ui::Label label{&window, "lblStatus"};
  ui::ProgressBar bar{&window, "pgbStatus"};
};

TEST_F(ReservationAuditTest, OneSalesReservationIsSetToWhatTheItemStillDelivers) {
  struct Case {
    const char* name;
    double ordered, invoiced, cancelled, reserved;
    const char* after;  // the item's reservation afterwards
    bool written;
  } cases[] = {
      {"pending 5 of a reservation of 7", 10, 3, 2, 7, "5", true},
      {"fully invoiced", 10, 10, 0, 4, "0", true},
      {"negative ordered quantity", -1, 0, 0, 4, "0", true},
      {"reservation equal to the pending quantity", 10, 3, 2, 5, "5", false},
      {"decimals that a double would not keep apart", 1, 0.7, 0, 0.3, "0.3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute(
        "DELETE FROM Stock_Lock; DELETE FROM Sell_Order_Iten;"
        "UPDATE Stock SET stoc_actu_qty = 20, stoc_lock_qty = 0");
    item("I1", "V1", "P1", kMain, c.ordered, c.invoiced, c.cancelled);
    reserve("P1", c.reserved, "I1");
    const std::string key = key_of("I1");
    const std::string before = versions();
    Clear_Lost_Lock(key);
    EXPECT_EQ(held("stol_seli_fkey", "I1"), std::string(c.after) + "@" + kMain);
    EXPECT_EQ(key_of("I1"), key);  // released rows stay and are reused
    EXPECT_EQ(versions() != before, c.written);
  }
  EXPECT_EQ(balance("P1", kMain), "19.7/0.3");
}

TEST_F(ReservationAuditTest, OneRowOfOtherOriginsGoesToItsOwner) {
  // A production line is the production order core's to re-reserve, with its order.
  production_order("OP1", 10);
  line("L1", "OP1");
  reserve("P1", 4, "", kMain, "L1");
  // An item that no longer exists, a card and a line whose order is gone are left alone.
  reserve("P1", 2, "GONE");
  line("L9", "");
  reserve("P1", 1, "", kMain, "L9");
  std::string serial;
  ASSERT_TRUE(Stock_Reservations().Add_Lock("P1", 3, serial, "C1", "", "", "", kMain, ""));
  const std::string before = versions();
  db::Recordset rows = conn().open("SELECT stol_pkey FROM Stock_Lock ORDER BY stol_pkey");
  for (; !rows.EOF_(); rows.MoveNext()) Clear_Lost_Lock(rows.Fields(0).Value().text_or_empty());
  Clear_Lost_Lock("NO-SUCH-KEY");
  EXPECT_EQ(adjusted, (Calls{{"OP1", "L1"}}));
  EXPECT_EQ(versions(), before);

  // Without the production order core nothing can re-reserve the line: that is no success.
  production_reservation_services() = {};
  const std::string line_row =
      scalar("SELECT stol_pkey FROM Stock_Lock WHERE stol_poit_fkey = 'L1'");
  EXPECT_THAT(error_of([&] { Clear_Lost_Lock(line_row); }).description(),
              ::testing::HasSubstr("não está disponível"));

  // A product that became a service gives back everything it held, whatever the origin.
  conn().execute("UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'P1'");
  Clear_Lost_Lock(key_of("GONE"));
  EXPECT_EQ(scalar("SELECT trim_scale(sum(stol_qty)) FROM Stock_Lock"), "0");
  EXPECT_EQ(balance("P1", kMain), "20/0");
}

TEST_F(ReservationAuditTest, SalesPassRewritesEveryOpenItemThatDiffersFromItsProductsReserve) {
  // Two orders hold one product in one warehouse, each exactly what it still needs: each is
  // compared with the 8 the product holds there, released and reserved again.
  item("I1", "V1", "P1", kMain, 5);
  item("I2", "V2", "P1", kMain, 6, 2, 1);
  reserve("P1", 5, "I1");
  reserve("P1", 3, "I2");
  // The only holder of P2 in the main warehouse, off by 2; an item without any reservation.
  item("I3", "V3", "P2", kMain, 4);
  reserve("P2", 2, "I3");
  item("I4", "V3", "P1", kOther, 6);
  // An order whose type moves no stock releases and reserves nothing.
  item("I5", "V5", "P2", kOther, 9, 0, 0, "REMESSA");
  reserve("P2", 9, "I5", kOther);
  // A direct-sale product: nothing written. A fully invoiced item is not walked.
  product("DS", "01999999");
  const std::string ds_row = stock_row("DS", kMain, "0");
  conn().execute(
      "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_qty, stol_seli_fkey) VALUES ($1, 1,"
      " 'I6')",
      {db::Value(ds_row)});
  item("I6", "V6", "DS", kMain, 3);
  item("I7", "V7", "P2", kOther, 3, 3);
  reserve("P2", 1, "I7", kOther);
  const std::string untouched = scalar(
      "SELECT string_agg(xmin::text, ',' ORDER BY stol_pkey) FROM Stock_Lock WHERE stol_seli_fkey"
      " IN ('I6', 'I7')");
  const std::string shared_before = scalar(
      "SELECT string_agg(xmin::text, ',' ORDER BY stol_pkey) FROM Stock_Lock WHERE stol_seli_fkey"
      " IN ('I1', 'I2')");

  bar.SetValue(50);
  SellOrder_Lock_Audit(&label, &bar);
  EXPECT_EQ(held("stol_seli_fkey", "I1"), std::string("5@") + kMain);
  EXPECT_EQ(held("stol_seli_fkey", "I2"), std::string("3@") + kMain);
  EXPECT_NE(scalar("SELECT string_agg(xmin::text, ',' ORDER BY stol_pkey) FROM Stock_Lock"
                   " WHERE stol_seli_fkey IN ('I1', 'I2')"),
            shared_before);
  EXPECT_EQ(held("stol_seli_fkey", "I3"), std::string("4@") + kMain);
  EXPECT_EQ(held("stol_seli_fkey", "I4"), std::string("6@") + kOther);
  EXPECT_EQ(held("stol_seli_fkey", "I5"), std::string("0@") + kOther);
  EXPECT_EQ(scalar("SELECT string_agg(xmin::text, ',' ORDER BY stol_pkey) FROM Stock_Lock WHERE"
                   " stol_seli_fkey IN ('I6', 'I7')"),
            untouched);
  EXPECT_EQ(balance("P1", kMain), "12/8");
  EXPECT_EQ(label.Caption(), "Auditando item de pedido pendente 6 de 6");
  EXPECT_EQ(bar.Max(), 7);
  EXPECT_EQ(bar.Value(), 6);
}

TEST_F(ReservationAuditTest, ProductionPassAdjustsTheOrdersStillToProduceAndNotPicked) {
  struct Order {
    const char* key;
    double qty, produced, deviation, held;
    int occurrence;
    int picking_complete;
  } orders[] = {
      {"OP1", 10, 4, 1, 2, 0, 0},  // 10 - (4 - 1) - 2 = 5 pending
      {"OP2", 5, 5, 0, 0, 0, 0},   // all produced
      {"OP3", 5, 0, 0, 5, 0, 0},   // all held in an open non-conformity
      {"OP4", 5, 0, 0, 5, 1, 0},   // the non-conformity is closed: 5 pending
      {"OP5", 5, 0, 0, 0, 0, 1},   // picking complete
      {"OP6", 3, 0, 0, 0, 0, 0},   // no schedule at all
  };
  for (const Order& o : orders) {
    production_order(o.key, o.qty, o.picking_complete);
    if (o.produced == 0 && o.held == 0) continue;
    const std::string prom = std::string(o.key) + "-M";
    schedule(prom, o.key, o.produced, o.deviation);
    conn().execute(
        "INSERT INTO RQD (rrqd_prod_fkey, rrqd_qtde, rrqd_origem_prom_fkey,"
        " rrqd_registro_ocorrencia) VALUES ('P2', $1, $2, $3), ('P1', 100, $2, 0)",
        {db::Value(o.held), db::Value(prom), db::Value(o.occurrence)});
  }
  OP_Lock_Audit(&label, &bar);
  EXPECT_EQ(adjusted, (Calls{{"OP1", ""}, {"OP4", ""}, {"OP6", ""}}));
  EXPECT_EQ(label.Caption(), "Auditando OP pendente 3 de 3");
  EXPECT_EQ(bar.Max(), 4);

  production_reservation_services() = {};
  EXPECT_THAT(error_of([&] { OP_Lock_Audit(&label, &bar); }).description(),
              ::testing::HasSubstr("não está disponível"));
}

TEST_F(ReservationAuditTest, ProductionAuditShowsItsProgressWithoutALabelAndMarksFinishedPickings) {
  ui_test::TestHost host;
  voq::test::RecordingMainWindow main;
  ui::ProgressBar main_bar{&window, "pgbMain"};
  main.bar = &main_bar;
  core::register_main_window(&main);
  std::vector<std::string> seen;
  production_reservation_services().Ajustar_Empenho = [&](const std::string& order,
                                                          const std::string& line) {
    adjusted.emplace_back(order, line);
    seen.push_back(main.status[1] + " @" + std::to_string(static_cast<int>(main_bar.Value())));
  };
  // OP1's picking is invoiced but a line still holds a row at 0; OP2's is invoiced and OP3's
  // cancelled with no row left; OP4 has no picking.
  for (const char* order : {"OP1", "OP2", "OP3", "OP4"}) production_order(order, 10);
  schedule("M1", "OP1", 0, 0, "NF1");
  schedule("M2", "OP2", 0, 0, "NF2");
  schedule("M3", "OP3", 0, 0, "", 1);
  schedule("M4", "OP4", 0, 0);
  line("L1", "OP1");
  line("L4", "OP4");
  reserve("P1", 0, "", kMain, "L1");
  reserve("P1", 2, "", kMain, "L4");

  Auditar_Empenhos(&main_bar);
  core::register_main_window(nullptr);
  EXPECT_THAT(adjusted,
              ::testing::UnorderedElementsAre(std::pair<std::string, std::string>("OP1", "L1"),
                                              std::pair<std::string, std::string>("OP4", "L4")));
  EXPECT_EQ(seen, (std::vector<std::string>{"Auditando empenho 1 de 2 @1",
                                            "Auditando empenho 2 de 2 @2"}));
  EXPECT_EQ(main_bar.Max(), 3);
  EXPECT_EQ(main.status[1], "");  // the busy state is over
  EXPECT_EQ(scalar("SELECT string_agg(pror_pkey || ':' || pror_romaneio_concluido, ','"
                   " ORDER BY pror_pkey) FROM Production_Order"),
            "OP1:0,OP2:1,OP3:1,OP4:0");

  // Once no line of OP1 holds any row, it is marked too.
  conn().execute("DELETE FROM Stock_Lock WHERE stol_poit_fkey = 'L1'");
  Auditar_Empenhos(nullptr, &label);
  EXPECT_EQ(scalar("SELECT pror_romaneio_concluido FROM Production_Order WHERE pror_pkey = 'OP1'"),
            "1");
  EXPECT_EQ(label.Caption(), "Auditando empenho 1 de 1");
}

}  // namespace
}  // namespace stock::test
