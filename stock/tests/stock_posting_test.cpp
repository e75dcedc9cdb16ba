// Posting a movement: products and types that move no stock, entries and exits, the
// reservation of the movement's origin, refusals before any write, and concurrent postings.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "platform/db/error.h"
#include "platform/vb/error.h"
#include "stock/tests/stock_fixture.h"

namespace stock {
namespace {

class StockPostingTest : public test::StockTest {
 protected:
  // A stock of `free` in W1 with `reserved` of it held for sale-order item I1.
  void stock_with_reservation(double free, double reserved) {
    post("IN", free + reserved, "2", at(1));
    const std::string key = scalar("SELECT stoc_pkey FROM Stock WHERE stoc_prod_fkey = 'P'");
    conn().execute(
        "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_qty, stol_seli_fkey)"
        " VALUES ('L1', $1, $2::numeric, 'I1')",
        {db::Value(key), db::Value(reserved)});
    conn().execute("UPDATE Stock SET stoc_actu_qty = $1::numeric, stoc_lock_qty = $2::numeric",
                   {db::Value(free), db::Value(reserved)});
  }
  std::string reservation() {
    return scalar(
        "SELECT COALESCE(string_agg(trim_scale(stol_qty)::text, ','), '') FROM Stock_Lock"
        " WHERE stol_seli_fkey = 'I1'");
  }
  std::string kardex_count() { return scalar("SELECT count(*) FROM Kardex"); }
};

TEST_F(StockPostingTest, ExitConsumesTheReservationOfItsOrigin) {
  struct Case {
    const char* name;
    const char* type;
    double qty;
    const char* balance;      // free, reserved afterwards
    const char* reservation;  // what stays reserved for the item
    int kardex_rows;
  };
  const std::vector<Case> cases = {
      {"the whole reservation", "OUT", 5, "10 0", "", 2},
      {"more than reserved takes the rest from the free quantity", "OUT", 7, "8 0", "", 2},
      {"less than reserved leaves the rest reserved", "OUT", 3, "10 2", "2", 2},
      {"a type that moves no stock releases the reservation", "NOOUT", 5, "15 0", "0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute("DELETE FROM Stock_Lock; DELETE FROM Kardex; DELETE FROM Stock");
    stock_with_reservation(10, 5);
    StockMovement m = movement(c.type, c.qty);
    m.sSeli_Pkey = "I1";
    m.sPoit_Pkey = "OTHER";  // a production-order item given too is not a second origin
    EXPECT_TRUE(stock.Make_Moviment_New(m));
    EXPECT_EQ(balance(), c.balance);
    EXPECT_EQ(reservation(), c.reservation);
    EXPECT_EQ(kardex_count(), std::to_string(c.kardex_rows));
  }
}

TEST_F(StockPostingTest, WhatMovesNoStockWritesNothing) {
  product("SRV", "", 1);
  product("DIRECT", kDirectSaleFamily);
  for (const char* key : {"SRV", "DIRECT"}) {
    StockMovement m = movement("IN", 4);
    m.sProd_Pkey = key;
    m.sKardPkey = "old";
    EXPECT_TRUE(stock.Make_Moviment_New(m)) << key;
    EXPECT_EQ(m.sKardPkey, "") << key;
  }
  StockMovement entry = movement("NOIN", 4);
  entry.sKardPkey = "old";
  EXPECT_TRUE(stock.Make_Moviment_New(entry));
  EXPECT_EQ(entry.sKardPkey, "old");
  for (const char* type : {"ODD", "MISSING"}) {
    StockMovement unknown = movement(type, 1);
    EXPECT_FALSE(stock.Make_Moviment_New(unknown)) << type;
  }
  EXPECT_EQ(kardex_count(), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Stock"), "0");

  KardexMovement direct;
  direct.sProd_Pkey = "DIRECT";
  stock.Make_Kardex_Moviment_New(direct);
  EXPECT_EQ(direct.sKardPkey, "NULL");
}

TEST_F(StockPostingTest, TwoOriginsAreRefusedWithTheirMessage) {
  StockMovement m = movement("OUT", 1);
  m.sSeli_Pkey = "I1";
  m.sClci_Pkey = "C1";
  try {
    stock.Make_Moviment_New(m);
    ADD_FAILURE() << "two origins were accepted";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.description(),
              "Foi especificada mais de uma origem para Lock de produtos, o que é impossível.");
  }
  EXPECT_EQ(kardex_count(), "0");
}

TEST_F(StockPostingTest, ExitWithoutRowCreatesItAndGoesNegative) {
  StockMovement m = movement("OUT", 3);
  m.sSeri_Numb = "77";
  EXPECT_TRUE(stock.Make_Moviment_New(m));
  EXPECT_EQ(balance(), "-3 0");
  EXPECT_EQ(scalar("SELECT stoc_seri_numb || stoc_ente || stoc_site FROM Stock"), "001001");
  EXPECT_EQ(row(m.sKardPkey), "-3 0.0000 0.0000");
  EXPECT_EQ(stock.GetTotal_Qty("P", "", ""), *vb::Currency::parse("-3"));
}

TEST_F(StockPostingTest, KardexRowRecordsItsFirstSourceAndHolder) {
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb) VALUES ('F1', '000123');"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code) VALUES ('N1', '555')");
  KardexMovement k;
  k.dData_Movimento = at(2);
  k.sProd_Pkey = "P";
  k.sMovimentType = "IN";
  k.sTipo = "E";
  k.dQtde = 1;
  k.sFiou_Pkey = "F1";
  k.sFiin_Pkey = "N1";
  k.sDocument_Number = "caller";
  k.sAlmx_Pkey = "W1";
  k.sTerceiros_Cust_Pkey = "CUST";
  k.sTerceiros_Dist_Pkey = "DIST";
  stock.Make_Kardex_Moviment_New(k);
  EXPECT_EQ(k.sDocument_Number, "000123");
  EXPECT_EQ(scalar("SELECT concat_ws('|', kard_fiou_fkey, kard_fiin_fkey, kard_docu_numb,"
                   " kard_moty_desc, kard_terceiros_cust_fkey, kard_terceiros_dist_fkey,"
                   " kard_transf_almx_chave, kard_cuse_fkey) FROM Kardex"),
            "F1|000123|Compra|CUST|0000000007");
  // A document that does not exist: the link as given, no number.
  k.sFiou_Pkey = "GONE";
  stock.Make_Kardex_Moviment_New(k);
  EXPECT_EQ(k.sDocument_Number, "");
  // Keys come from the identity, one after the other.
  EXPECT_EQ(scalar("SELECT max(kard_pkey) - min(kard_pkey) FROM Kardex"), "1");
  // A row with a lot and no lot posting installed raises rather than lose the lot.
  k.sLote = "  L7  ";
  EXPECT_THROW(stock.Make_Kardex_Moviment_New(k), vb::RuntimeError);
  std::string posted;
  install_kardex_lot_poster([&](const KardexLotPosting& lot) { posted = lot.sLote; });
  k.sLote = "  L7  ";
  stock.Make_Kardex_Moviment_New(k);
  EXPECT_EQ(k.sLote, "L7");
  EXPECT_EQ(posted, "L7");
}

TEST_F(StockPostingTest, BalanceRowsAreCreatedOncePerBranch) {
  conn().execute("INSERT INTO Almoxarifados (almx_pkey, almx_pror_fkey) VALUES ('WOP', 'OP1')");
  std::string created = "unchanged";
  EXPECT_FALSE(stock.Generate_Stock_Record("P", 0, "WOP", created));
  EXPECT_TRUE(stock.Generate_Stock_Record("P", 2, "W1", created));
  EXPECT_NE(created, "unchanged");
  const std::string first = created;
  EXPECT_FALSE(stock.Generate_Stock_Record("P", 2, "W1", created));
  EXPECT_EQ(created, first);
  Session().BranchCode = "002";
  EXPECT_TRUE(stock.Generate_Stock_Record("P", 1.5, "W1", created));
  EXPECT_EQ(stock.GetActual_Qty("P", "x", "W1"), 3.5);
  EXPECT_EQ(stock.GetActual_Qty("P", "", ""), 3.5);
  // Two workstations creating the same row at once get one row.
  conn().execute("DELETE FROM Stock");
  run_on_workstations(2, [](int, db::Connection& c) {
    c.execute(
        "INSERT INTO Stock (stoc_ente, stoc_site, stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb)"
        " VALUES ('01', '001', 'P', 'W1', '0') ON CONFLICT DO NOTHING");
  });
  EXPECT_EQ(scalar("SELECT count(*) FROM Stock"), "1");
  EXPECT_THROW(
      conn().execute("INSERT INTO Stock (stoc_ente, stoc_site, stoc_prod_fkey,"
                     " stoc_almx_fkey, stoc_seri_numb) VALUES ('01', '001', 'P', 'W1', '0')"),
      db::Error);
}

TEST_F(StockPostingTest, PostingsOfDifferentProductsDoNotWaitOnEachOther) {
  product("Q");
  // A first workstation holds an open posting of P; a posting of Q goes through meanwhile,
  // and one of P waits for the first.
  db::Connection other(params());
  other.begin_transaction();
  other.execute(
      "SELECT pg_advisory_xact_lock(hashtextextended(lower('P') || chr(1) || lower('W1'), 0))");
  post("IN", 1, "1", at(1), "W1", "Q");
  EXPECT_EQ(balance("W1", "Q"), "1 0");
  Session().Connection().set_lock_timeout(std::chrono::milliseconds(300));
  Marn_Generic::TransactionScope tx("test");
  StockMovement m = movement("IN", 1);
  EXPECT_THROW(stock.Make_Moviment_New(m), db::Error);
  tx.rollback();
  other.rollback();
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_prod_fkey = 'P'"), "0");
}

TEST_F(StockPostingTest, BatchedPostingsWriteWhatSinglePostingsWrite) {
  product("Q");
  product("SRV", "", 1);
  conn().execute("INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb) VALUES ('F1', '9')");
  // Entries, exits of the same product in the order given, one dated before the others (the
  // replay), a service, a type that moves nothing, costs and flags that differ.
  const auto movements = [&] {
    std::vector<StockMovement> list;
    const auto add = [&](const char* type, const char* prod, const char* almx, double qty,
                         const char* cost, int day, bool keep_cost = false) {
      StockMovement m = movement(type, qty);
      m.sProd_Pkey = prod;
      m.sAlmx_Pkey = almx;
      m.dCusto = *vb::Currency::parse(cost);
      m.dData_Movimento = at(day);
      m.bIgnorar_Recalculo_Custo = keep_cost;
      m.sFiou_Pkey = "F1";
      m.sKardex_Memo = "nota 'F1'";
      list.push_back(m);
    };
    add("IN", "P", "W1", 10, "4.5", 3);
    add("OUT", "P", "W1", 2.5, "0", 4);
    add("IN", "Q", "W2", 3, "7", 4);
    add("OUT", "P", "W1", 1, "9.99", 2, true);
    add("IN", "SRV", "W1", 1, "1", 4);
    add("NOOUT", "Q", "W2", 1, "1", 4);
    add("OUT", "Q", "W2", 0.125, "0", 5);
    return list;
  };
  const auto written = [&] {
    return scalar(
               "SELECT string_agg(concat_ws(' ', kard_prod_fkey, kard_almx_fkey, kard_tipo,"
               " trim_scale(kard_qtde), trim_scale(kard_actu_qtde + kard_lock_qtde),"
               " trim_scale(kard_custo_medio), trim_scale(kard_custo), kard_docu_numb, kard_memo,"
               " kard_data), '; ' ORDER BY kard_orde) FROM Kardex") +
           " / " +
           scalar(
               "SELECT string_agg(concat_ws(' ', stoc_prod_fkey, stoc_almx_fkey,"
               " trim_scale(stoc_actu_qty), trim_scale(stoc_lock_qty)), '; ' ORDER BY"
               " stoc_prod_fkey, stoc_almx_fkey) FROM Stock");
  };
  const auto outs = [](const std::vector<StockMovement>& list) {
    std::string out;
    for (const StockMovement& m : list)
      out += (m.sKardPkey.empty() ? "-" : "k") + m.sDocument_Number + m.sSeri_Numb + " ";
    return out;
  };

  std::vector<StockMovement> single = movements();
  for (StockMovement& m : single) EXPECT_TRUE(stock.Make_Moviment_New(m));
  const std::string one_by_one = written();
  conn().execute("DELETE FROM Kardex; DELETE FROM Stock");

  std::vector<StockMovement> batch = movements();
  EXPECT_TRUE(stock.Make_Moviments_New(batch));
  EXPECT_EQ(written(), one_by_one);
  EXPECT_EQ(outs(batch), outs(single));
  EXPECT_NE(batch[0].sKardPkey, batch[1].sKardPkey);

  // A type of no known kind among them: false, as the single posting answers.
  std::vector<StockMovement> odd = {movement("IN", 1), movement("ODD", 1)};
  EXPECT_FALSE(stock.Make_Moviments_New(odd));
}

TEST_F(StockPostingTest, CostsOfSeveralPairsInOneRead) {
  product("Q");
  post("IN", 2, "3", at(1));
  post("IN", 2, "5", at(2));
  post("IN", 1, "8", at(1), "W2", "Q");
  const auto costs = stock.GetCustos({{"Q", "W2"}, {"P", "W1"}, {"P", "W2"}, {"p", "w1"}});
  ASSERT_EQ(costs.size(), 4u);
  EXPECT_EQ(costs[0], std::make_pair(8.0, 8.0));
  EXPECT_EQ(costs[1], std::make_pair(4.0, 5.0));
  EXPECT_EQ(costs[2], std::make_pair(0.0, 0.0));
  EXPECT_EQ(costs[3], costs[1]);  // keys compare case-blind
}

// A product key written in other letter cases, accented capitals too, is the same product to
// every read of the latest kardex row: a single posting, a batch posting and the cost reads go
// on from the rows written under the other spelling.
TEST_F(StockPostingTest, KeysInOtherLettersContinueTheSameHistory) {
  product("ÁGUA");
  product("X");
  post("IN", 10, "4", at(1), "W1", "ÁGUA");
  const std::string second = post("IN", 10, "8", at(2), "w1", "água");
  EXPECT_EQ(row(second), "20 6.0000 8.0000");  // the average of both entries

  std::vector<StockMovement> batch = {movement("OUT", 5), movement("OUT", 1)};
  batch[0].sProd_Pkey = "ÁgUa";
  batch[1].sProd_Pkey = "X";
  ASSERT_TRUE(stock.Make_Moviments_New(batch));
  EXPECT_EQ(row(batch[0].sKardPkey), "15 6.0000 6.0000");

  const auto costs = stock.GetCustos({{"água", "w1"}, {"ÁGUA", "W1"}});
  EXPECT_EQ(costs[0], std::make_pair(6.0, 6.0));
  EXPECT_EQ(costs[1], costs[0]);
  double average = 0, last = 0;
  stock.GetCusto("águA", "W1", average, last);
  EXPECT_EQ(std::make_pair(average, last), costs[0]);
}

}  // namespace
}  // namespace stock
