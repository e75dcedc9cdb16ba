// Reservations: one row per balance row and origin, releases kept at 0, the balance row's free
// and reserved quantities moved by every write of a reservation, and negative quantities refused.
#include "stock/reservation/reservation.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/testing/support.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using voq::test::error_of;
using voq::test::HasSqlState;

class ReservationTest : public StockAreaTest {
 protected:
  bool reserve(double qty, const std::string& seli, const std::string& warehouse = kMain,
               const std::string& poit = "") {
    std::string serial;
    return locks.Add_Lock("P1", qty, serial, "", "", seli, poit, warehouse, "");
  }
  bool release(const std::string& seli, const std::string& warehouse) {
    std::string serial;
    return locks.Clear_Lock("P1", serial, "", "", seli, "", "", warehouse);
  }
  std::string rows() { return scalar("SELECT count(*) FROM Stock_Lock"); }
  Stock_Reservations locks;
};

TEST_F(ReservationTest, ProductsThatMoveNoStockReserveNothing) {
  struct Case {
    const char* family;
    int service;
  } cases[] = {{"01999999", 0}, {"01010101", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    conn().execute("DELETE FROM Product");
    product("P1", c.family, c.service);
    EXPECT_TRUE(reserve(5, "I1"));
    EXPECT_EQ(rows(), "0");
    EXPECT_EQ(balance("P1", kMain), "<none>");
  }
  EXPECT_TRUE(release("I1", kMain));  // the service: its release finds nothing to do
}

TEST_F(ReservationTest, EmptySerialCreatesTheBalanceRowAndReservesOnIt) {
  product("P1");
  std::string serial = "  ";
  EXPECT_TRUE(locks.Add_Lock("P1", 5, serial, "", "", "I1", "", kMain, ""));
  EXPECT_EQ(serial, "0");
  EXPECT_EQ(balance("P1", kMain), "-5/5");
  EXPECT_EQ(scalar("SELECT stol_comp_name FROM Stock_Lock"), "ESTACAO-01");
}

TEST_F(ReservationTest, NoBalanceRowToHoldItWritesNothing) {
  product("P1");
  warehouse("W-OP", "Ordem", "OP1");
  std::string serial;
  EXPECT_FALSE(locks.Add_Lock("P1", 5, serial, "", "", "I1", "", "W-OP", ""));
  EXPECT_FALSE(locks.Add_Lock("P1", 5, serial, "", "", "I1", "", "NO-SUCH", ""));
  serial = "SN-9";  // a serial's balance row is never made here
  EXPECT_FALSE(locks.Add_Lock("P1", 5, serial, "", "", "I1", "", kMain, ""));
  EXPECT_EQ(scalar("SELECT count(*) FROM Stock"), "0");
  EXPECT_EQ(rows(), "0");
}

TEST_F(ReservationTest, OneRowPerOriginGrowsIsReleasedToZeroAndReused) {
  product("P1");
  stock_row("P1", kMain, "10");
  ASSERT_TRUE(reserve(5, "I1"));
  ASSERT_TRUE(reserve(3, "I1"));
  EXPECT_EQ(rows(), "1");
  EXPECT_EQ(number("SELECT stol_qty FROM Stock_Lock"), "8");
  EXPECT_EQ(balance("P1", kMain), "2/8");
  const std::string before = scalar("SELECT stol_pkey || ' ' || stol_regi_date FROM Stock_Lock");

  EXPECT_TRUE(release("I1", kMain));
  EXPECT_EQ(number("SELECT stol_qty FROM Stock_Lock"), "0");
  EXPECT_EQ(balance("P1", kMain), "10/0");

  ASSERT_TRUE(reserve(2, "I1"));
  EXPECT_EQ(scalar("SELECT stol_pkey || ' ' || stol_regi_date FROM Stock_Lock"), before);
  EXPECT_EQ(balance("P1", kMain), "8/2");
  EXPECT_EQ(locks.GetLock_Qty_SellOrder_Iten_Specific("I1", "", ""), 2);
  EXPECT_EQ(locks.GetLock_Qty_SellOrder_Iten_Specific("", "", ""), 0);
}

TEST_F(ReservationTest, QuantitiesKeepEveryDecimalOnInsertAndIncrement) {
  product("P1");
  stock_row("P1", kMain, "10");
  ASSERT_TRUE(reserve(2.3456, "I1"));
  EXPECT_EQ(number("SELECT stol_qty FROM Stock_Lock"), "2.3456");
  ASSERT_TRUE(reserve(2.3456, "I1"));
  EXPECT_EQ(number("SELECT stol_qty FROM Stock_Lock"), "4.6912");
  EXPECT_EQ(balance("P1", kMain), "5.3088/4.6912");
}

TEST_F(ReservationTest, TheFirstOriginInTheFixedOrderOwnsTheRow) {
  product("P1");
  stock_row("P1", kMain, "10");
  ASSERT_TRUE(reserve(4, "I1", kMain, "L1"));
  EXPECT_EQ(scalar("SELECT stol_seli_fkey || '|' || COALESCE(stol_poit_fkey, 'null') FROM "
                   "Stock_Lock"),
            "I1|null");
  // Without any origin every call is a row of its own.
  std::string serial;
  ASSERT_TRUE(locks.Add_Lock("P1", 1, serial, "", "", "", "", kMain, ""));
  ASSERT_TRUE(locks.Add_Lock("P1", 1, serial, "", "", "", "", kMain, ""));
  EXPECT_EQ(rows(), "3");
}

TEST_F(ReservationTest, NegativeOrNonFiniteQuantityIsRefusedWithNothingWritten) {
  product("P1");
  stock_row("P1", kMain, "10");
  ASSERT_TRUE(reserve(5, "I1"));
  for (double q : {-3.0, std::nan("")}) {
    const auto raised = error_of([&] { reserve(q, "I1"); });
    EXPECT_THAT(raised.description(), ::testing::HasSubstr("não pode ser negativa"));
  }
  EXPECT_EQ(number("SELECT stol_qty FROM Stock_Lock"), "5");
  EXPECT_EQ(balance("P1", kMain), "5/5");
  // Nor may any other writer take a reservation below zero.
  EXPECT_THAT(error_of([&] { conn().execute("UPDATE Stock_Lock SET stol_qty = -1"); }),
              HasSqlState("23514"));
}

TEST_F(ReservationTest, ReleaseResultsByWarehouse) {
  product("P1");
  warehouse(kOther, "Loja");
  warehouse("W-EMPTY", "Vazio");
  stock_row("P1", kMain, "10");
  stock_row("P1", kOther, "10");
  stock_row("P1", "W-EMPTY", "10");
  ASSERT_TRUE(reserve(4, "I1", kMain));
  ASSERT_TRUE(reserve(6, "I1", kOther));

  EXPECT_FALSE(release("I1", "W-EMPTY"));  // balance row there, no reservation of the origin
  EXPECT_TRUE(release("I1", "NO-SUCH"));   // no such warehouse
  warehouse("W-NOROW", "Sem saldo");
  EXPECT_TRUE(release("I1", "W-NOROW"));  // no balance row of the product
  EXPECT_EQ(balance("P1", kMain), "6/4");

  EXPECT_TRUE(release("I1", ""));  // every warehouse, W-EMPTY included
  EXPECT_EQ(balance("P1", kMain), "10/0");
  EXPECT_EQ(balance("P1", kOther), "10/0");
  EXPECT_EQ(rows(), "2");  // released rows stay
  EXPECT_TRUE(release("I9", ""));
}

TEST_F(ReservationTest, ABatchOfReleasesFreesWhatEachReleaseFrees) {
  product("P1");
  product("P2");
  warehouse(kOther, "Loja");
  stock_row("P1", kMain, "10");
  stock_row("P1", kOther, "10");
  stock_row("P2", kMain, "10");
  ASSERT_TRUE(reserve(4, "I1", kMain));
  ASSERT_TRUE(reserve(6, "I1", kOther));
  ASSERT_TRUE(reserve(2, "I2", kMain));
  std::string serial;
  ASSERT_TRUE(locks.Add_Lock("P2", 3, serial, "", "", "I3", "", kMain, ""));
  ASSERT_TRUE(locks.Add_Lock("P2", 1, serial, "", "", "", "L1", kMain, ""));
  // I1 in every warehouse, I2 in the main one only, I3 of P2, a production-order line of P2;
  // I2 named for P2 (it holds nothing of P2) and a warehouse that does not exist change nothing.
  locks.Clear_Locks({{"P1", {.sSeli_Pkey = "I1"}, ""},
                     {"P1", {.sSeli_Pkey = "I2"}, kMain},
                     {"P2", {.sSeli_Pkey = "I3"}, kMain},
                     {"P2", {.sPoit_Pkey = "L1"}, kMain},
                     {"P2", {.sSeli_Pkey = "I2"}, kMain},
                     {"P1", {.sSeli_Pkey = "I1"}, "NO-SUCH"}});
  EXPECT_EQ(balance("P1", kMain), "10/0");
  EXPECT_EQ(balance("P1", kOther), "10/0");
  EXPECT_EQ(balance("P2", kMain), "10/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Stock_Lock WHERE stol_qty <> 0"), "0");
  EXPECT_EQ(rows(), "5");  // released rows stay
}

TEST_F(ReservationTest, AConsumedReservationLeavesTheWarehouse) {
  product("P1");
  stock_row("P1", kMain, "10");
  ASSERT_TRUE(reserve(4, "I1"));
  conn().execute("DELETE FROM Stock_Lock");
  EXPECT_EQ(balance("P1", kMain), "6/0");
}

TEST_F(ReservationTest, TheServerKeepsOneRowPerBalanceRowAndOrigin) {
  product("P1");
  const std::string stock_key = stock_row("P1", kMain, "10");
  ASSERT_TRUE(reserve(4, "I1"));
  EXPECT_THAT(error_of([&] {
                conn().execute(
                    "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_qty, stol_seli_fkey) VALUES "
                    "($1, 1, 'i1')",
                    {db::Value(stock_key)});
              }),
              HasSqlState("23505"));
}

TEST_F(ReservationTest, WhatAnOrderHoldsOfAProductIsItsFirstMatchingItemsReservation) {
  product("P1");
  warehouse(kOther, "Loja");
  stock_row("P1", kMain, "20");
  stock_row("P1", kOther, "20");
  // V1: I1 without serial (4), I2 with serial S9 (2.3456), I3 in the other warehouse (7), I4
  // without a reservation; V2: I5 (9).
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_almx_fkey,"
      " seli_seri_numb) VALUES ('I1', 'V1', 'P1', $1, NULL), ('I2', 'V1', 'P1', $1, 'S9'),"
      " ('I3', 'V1', 'P1', $2, NULL), ('I4', 'V1', 'P1', $1, NULL), ('I5', 'V2', 'P1', $1, NULL)",
      {db::Value(kMain), db::Value(kOther)});
  ASSERT_TRUE(reserve(4, "I1"));
  ASSERT_TRUE(reserve(2.3456, "I2"));
  ASSERT_TRUE(reserve(7, "I3", kOther));
  ASSERT_TRUE(reserve(9, "I5"));

  struct Case {
    const char* name;
    const char* order;
    const char* serial;
    const char* warehouse;
    std::vector<std::string> handled;
    const char* expected;
  } cases[] = {
      {"the first item without serial", "V1", "", kMain, {}, "4"},
      {"the item of the serial", "V1", "S9", kMain, {}, "2.3456"},
      {"the other warehouse", "V1", "", kOther, {}, "7"},
      {"the order's only unhandled item holds nothing", "V1", "", kMain, {"I1"}, "0"},
      {"the only matching item is handled already", "V1", "", kOther, {"I3"}, "0"},
      {"a handled item of another order", "V1", "", kMain, {"I5"}, "4"},
      {"handled items look at items without serial only", "V1", "S9", kMain, {"I1", "I4"}, "0"},
      {"another order", "V2", "", kMain, {}, "9"},
      {"an order without items", "V9", "", kMain, {}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<vb::CollectionOf<std::string>> handled;
    if (!c.handled.empty()) {
      handled.emplace();
      for (const std::string& key : c.handled) handled->Add(key);
    }
    EXPECT_EQ(locks.GetLock_Qty_SellOrder_Specific(c.order, "P1", c.serial, c.warehouse, handled)
                  .to_string(),
              c.expected);
    ASSERT_TRUE(handled.has_value());  // an absent collection comes back empty
    EXPECT_EQ(handled->Count(), static_cast<long>(c.handled.size()));
  }
}

// The batch must leave exactly the rows and balances the single calls leave, one by one in the
// same order: a mixed batch runs both ways on the same stock and the outcomes are compared.
TEST_F(ReservationTest, ABatchLeavesWhatTheSingleCallsLeaveInTheirOrder) {
  product("P1");
  product("P2");
  product("P3");
  product("S1", "01010101", 1);
  warehouse(kOther, "Loja");
  warehouse("W-OP", "Ordem", "OP1");
  auto request = [](const char* product, double qty, const char* serial, const char* warehouse,
                    ReservationOrigin origin) {
    return LockRequest{.sProd_Pkey = product,
                       .dQtde = qty,
                       .sSeri_Numb = serial,
                       .origin = std::move(origin),
                       .sAlmx_Pkey = warehouse};
  };
  const std::vector<LockRequest> batch = {
      request("P1", 2.5, "", kMain, {.sSeli_Pkey = "I1"}),    // grows I1's row
      request("P1", 1.25, " ", kMain, {.sSeli_Pkey = "i1"}),  // the same origin again
      request("P2", 3, "", kMain, {.sSeli_Pkey = "I2"}),      // its balance row is made
      request("P2", 1, "", kMain, {.sSeli_Pkey = "I3"}),      // and found by the next one
      request("P3", 1, "", "W-OP", {.sSeli_Pkey = "I4"}),     // no row may be made there
      request("P1", 1, "SN-9", kMain, {.sSeli_Pkey = "I5"}),  // a serial without its row
      request("P1", 4, "SN-1", kOther, {.sSeli_Pkey = "I6"}),
      request("S1", -1, "", kMain, {.sSeli_Pkey = "I7"}),  // a service reserves nothing
      request("P1", 1, "", kOther, {}),                    // no origin: a row each
      request("P1", 1, "", kOther, {}),
      request("P1", 2, "", kMain, {.sCard_Pkey = "K1", .sSeli_Pkey = "I1"}),
      request("P1", 0.5, "", kMain, {.sPoit_Pkey = "L1"}),
  };
  auto prepare_stock = [&] {
    conn().execute("DELETE FROM Stock_Lock");
    conn().execute("DELETE FROM Stock");
    stock_row("P1", kMain, "10");
    stock_row("P1", kOther, "10", "SN-1");
    stock_row("P1", kOther, "10");
    std::string serial;
    ASSERT_TRUE(locks.Add_Lock("P1", 1, serial, "", "", "I1", "", kMain, ""));
  };
  auto outcome = [&] {
    return scalar(
               "SELECT string_agg(x, '; ' ORDER BY x) FROM (SELECT concat_ws(' ',"
               " s.stoc_prod_fkey, s.stoc_almx_fkey, s.stoc_seri_numb, l.stol_card_fkey,"
               " lower(l.stol_seli_fkey), l.stol_poit_fkey, trim_scale(l.stol_qty),"
               " l.stol_comp_name) AS x FROM Stock_Lock l JOIN Stock s ON s.stoc_pkey ="
               " l.stol_stoc_fkey) t") +
           " | " +
           scalar(
               "SELECT string_agg(x, '; ' ORDER BY x) FROM (SELECT concat_ws(' ', stoc_prod_fkey,"
               " stoc_almx_fkey, stoc_seri_numb, trim_scale(stoc_actu_qty),"
               " trim_scale(stoc_lock_qty)) AS x FROM Stock) t");
  };

  prepare_stock();
  std::string one_by_one;
  for (LockRequest r : batch) {
    const bool reserved = locks.Add_Lock(r.sProd_Pkey, r.dQtde, r.sSeri_Numb, r.origin.sCard_Pkey,
                                         r.origin.sClci_Pkey, r.origin.sSeli_Pkey,
                                         r.origin.sPoit_Pkey, r.sAlmx_Pkey, r.origin.sOsit_Pkey);
    one_by_one += fmt::format("{}:{} ", reserved, r.sSeri_Numb);
  }
  const std::string expected = outcome();

  prepare_stock();
  std::vector<LockRequest> requests = batch;
  const std::int64_t before = conn().statements_run();
  locks.Add_Locks(requests);
  const std::int64_t statements = conn().statements_run() - before;
  std::string batched;
  for (const LockRequest& r : requests) batched += fmt::format("{}:{} ", r.bReserved, r.sSeri_Numb);
  EXPECT_EQ(batched, one_by_one);
  EXPECT_EQ(outcome(), expected);
  // Set-based: the statements do not grow with the requests.
  EXPECT_LE(statements, 10);
}

TEST_F(ReservationTest, ABatchWithANegativeQuantityWritesNothing) {
  product("P1");
  stock_row("P1", kMain, "10");
  std::vector<LockRequest> requests = {
      {.sProd_Pkey = "P1", .dQtde = 2, .origin = {.sSeli_Pkey = "I1"}, .sAlmx_Pkey = kMain},
      {.sProd_Pkey = "P1", .dQtde = -1, .origin = {.sSeli_Pkey = "I2"}, .sAlmx_Pkey = kMain}};
  const auto raised = error_of([&] { locks.Add_Locks(requests); });
  EXPECT_THAT(raised.description(), ::testing::HasSubstr("não pode ser negativa"));
  EXPECT_EQ(rows(), "0");
  EXPECT_EQ(balance("P1", kMain), "10/0");
}

}  // namespace
}  // namespace stock::test
