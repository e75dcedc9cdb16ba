// Postings of several workstations at once, each on its own connection: one lock order on
// every path, so opposite orders never deadlock, and the refusal of an exit that would leave
// the stock negative made under the posting lock, so two workstations cannot both pass it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "platform/db/error.h"
#include "platform/testing/support.h"
#include "stock/tests/stock_fixture.h"

namespace stock {
namespace {

class StockUnderLoadTest : public test::StockTest {
 protected:
  // One posting through the server's posting routine on a workstation's own connection, dated
  // on the 3rd of the fixture's month, whatever today is.
  static std::string post_on(db::Connection& c, const std::string& product, const std::string& type,
                             double qty) {
    db::Recordset rs = c.open(
        "SELECT outcome FROM voq_stock_post($4::timestamp, $1, $2, $3::numeric, 'W1', '', '',"
        " '', '', '', '', '', '', '', '', '', 'X', 6, '', false, '01', '001')",
        {db::Value(product), db::Value(type), db::Value(qty), db::Value(at(3))});
    return rs.Fields(0).Value().text_or_empty();
  }
  // Whether the stored kardex of a product is what a whole replay gives.
  void expect_replay_keeps(const std::string& product) {
    const std::string sql =
        "SELECT string_agg(trim_scale(kard_actu_qtde) || '/' || kard_custo_medio, ' ' ORDER BY"
        " kard_data, kard_orde) FROM Kardex WHERE kard_prod_fkey = $1";
    const std::string written = scalar(sql, {db::Value(product)});
    conn().execute("SELECT voq_recalculate_kardex($1, 'W1', '2000-01-01')", {db::Value(product)});
    EXPECT_EQ(scalar(sql, {db::Value(product)}), written) << product;
  }
};

// Eight workstations post P and Q in one unit each, half of them in the opposite order, in
// two ways: each unit takes both posting locks first, in the one order, as lock_postings does;
// or it posts both in one call of the batched posting that documents use, which takes them
// itself. No unit deadlocks or gives up.
TEST_F(StockUnderLoadTest, OppositeOrdersOnEightWorkstationsNeverDeadlock) {
  product("Q");
  using Unit = std::function<void(db::Connection&, const char*, const char*)>;
  const Unit locked_first = [](db::Connection& c, const char* first, const char* second) {
    c.execute("SELECT voq_stock_lock_postings(ARRAY[$1::text, $2::text], ARRAY['W1', 'W1'])",
              {db::Value(first), db::Value(second)});
    post_on(c, first, "IN", 1);
    post_on(c, second, "IN", 1);
  };
  const Unit batched = [](db::Connection& c, const char* first, const char* second) {
    c.open(
        "SELECT count(*) FROM (SELECT ARRAY['', '']::citext[] AS e) blank,"
        " voq_stock_post_many(ARRAY[$3, $3]::timestamp[], ARRAY[$1, $2]::citext[],"
        " ARRAY['IN', 'IN']::citext[], ARRAY[1, 1]::numeric[], ARRAY['W1', 'W1']::citext[],"
        " e, e, e, e, e, e, e, e, e, e, e, ARRAY[6, 6]::numeric[], e, ARRAY[false, false], 'X',"
        " '01', '001')",
        {db::Value(first), db::Value(second), db::Value(at(3))});
  };
  constexpr int kUnits = 15;
  int expected = 0;
  for (const Unit& unit : {locked_first, batched}) {
    std::atomic<int> gave_up{0};
    run_on_workstations(8, [&](int station, db::Connection& c) {
      const char* first = station % 2 == 0 ? "P" : "Q";
      const char* second = station % 2 == 0 ? "Q" : "P";
      for (int u = 0; u < kUnits; ++u) {
        try {
          c.begin_transaction();
          unit(c, first, second);
          c.commit();
        } catch (const db::Error& e) {
          c.rollback();
          if (++gave_up == 1) ADD_FAILURE() << e.what();
        }
      }
    });
    expected += 8 * kUnits;
    EXPECT_EQ(gave_up, 0);
    EXPECT_EQ(balance("W1", "P"), std::to_string(expected) + " 0");
    EXPECT_EQ(balance("W1", "Q"), std::to_string(expected) + " 0");
  }
  expect_replay_keeps("P");
  expect_replay_keeps("Q");
}

// Eight workstations, each a process of its own, post 60 units of two products through the
// engine's multi-product posting, half of them in the opposite order, each unit outside any
// transaction of theirs: every unit is posted, none reaches its workstation as a deadlock, and
// the kardex is what a replay gives.
TEST_F(StockUnderLoadTest, EightProcessesPostingTwoProductsInOppositeOrdersPostEveryUnit) {
  product("Q");
  constexpr int kUnits = 60;
  const std::vector<int> posted =
      voq::test::run_as_processes(8, [&](int station, const auto& together) {
        become_workstation();
        together();
        int units = 0;
        for (int u = 0; u < kUnits; ++u) {
          std::vector<StockMovement> both{movement("IN", 1), movement("IN", 1)};
          both[0].sProd_Pkey = station % 2 == 0 ? "P" : "Q";
          both[1].sProd_Pkey = station % 2 == 0 ? "Q" : "P";
          try {
            if (Cls_Stock().Make_Moviments_New(both)) ++units;
          } catch (const db::Error&) {
          }
        }
        return units;
      });
  EXPECT_EQ(posted, std::vector<int>(8, kUnits));
  EXPECT_EQ(balance("W1", "P"), "480 0");
  EXPECT_EQ(balance("W1", "Q"), "480 0");
  expect_replay_keeps("P");
  expect_replay_keeps("Q");
}

// An exit dated before later rows is refused when it would take any of them below zero, even
// though the latest balance stays positive; a type that allows negative stock goes through.
TEST_F(StockUnderLoadTest, AnEarlierDatedExitMayNotTakeALaterBalanceBelowZero) {
  post("IN", 10, "2", at(3));
  post("OUT", 8, "0", at(5));
  post("IN", 20, "2", at(6));
  StockMovement m = movement("FIRM", 5);
  m.dData_Movimento = at(4);
  const voq::test::Raised r = voq::test::error_of([&] { stock.Make_Moviment_New(m); });
  EXPECT_THAT(r, voq::test::HasSqlState("VQK02"));
  EXPECT_THAT(r.description(), ::testing::HasSubstr("deixaria o estoque em -3"));
  EXPECT_EQ(balance(), "22 0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex"), "3");
  m.dQtdeRef = 2;  // leaves 0 on the 5th
  EXPECT_TRUE(stock.Make_Moviment_New(m));
  EXPECT_EQ(balance(), "20 0");
  m.sMovimentType = "OUT";  // allows negative stock
  EXPECT_TRUE(stock.Make_Moviment_New(m));
  EXPECT_EQ(balance(), "18 0");
}

// Two workstations each take 3 of 5 at once with a type that forbids negative stock: one goes
// through, the other is refused with its reason and writes nothing; a type that allows it goes
// below zero.
TEST_F(StockUnderLoadTest, AnExitThatWouldGoNegativeIsRefusedUnderThePostingLock) {
  post("IN", 5, "2", at(1));
  std::atomic<int> refused{0};
  run_on_workstations(2, [&](int, db::Connection& c) {
    c.begin_transaction();
    try {
      post_on(c, "P", "FIRM", 3);
      c.commit();
    } catch (const db::Error& e) {
      c.rollback();
      EXPECT_EQ(e.sqlstate(), "VQK02");
      EXPECT_THAT(e.server_message(),
                  ::testing::HasSubstr("Saldo insuficiente: a saída de 3 do produto P (Produto P)"
                                       " no almoxarifado W1 deixaria o estoque em -1"));
      ++refused;
    }
  });
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(balance(), "2 0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex"), "2");

  // The same through the engine, a back-dated exit too, and an exit that empties the stock.
  StockMovement m = movement("FIRM", 2.5);
  m.dData_Movimento = at(2);
  EXPECT_THAT(voq::test::error_of([&] { stock.Make_Moviment_New(m); }),
              voq::test::HasSqlState("VQK02"));
  m.dQtdeRef = 2;
  EXPECT_TRUE(stock.Make_Moviment_New(m));
  EXPECT_EQ(balance(), "0 0");
  post("OUT", 1, "0", at(9));
  EXPECT_EQ(balance(), "-1 0");
}

// A posting dated in the minute of the latest row but after it is written from that row, as
// the replay would: the earlier row of the minute is not read again (its stored average,
// altered here, stays and is carried on).
TEST_F(StockUnderLoadTest, APostingAfterTheLatestRowOfItsMinuteTakesTheShortWay) {
  const std::string first = post("IN", 10, "5", at(1, 10, 0, 0));
  conn().execute("UPDATE Kardex SET kard_custo_medio = 7 WHERE kard_pkey = $1::bigint",
                 {db::Value(first)});
  const std::string later = post("IN", 10, "5", at(1, 10, 0, 30));
  EXPECT_EQ(row(first), "10 7.0000 5.0000");
  EXPECT_EQ(row(later), "20 6.0000 5.0000");
  // One dated before the latest row of the minute replays the minute.
  post("IN", 10, "5", at(1, 10, 0, 10));
  EXPECT_EQ(row(first), "10 5.0000 5.0000");
}

// Without a caller's transaction, an exit through a reservation that fails half-way (here at
// its lot, with no lot posting installed) leaves the reservation and the kardex as they were.
TEST_F(StockUnderLoadTest, AReservationExitWithoutACallersTransactionRunsInItsOwn) {
  post("IN", 15, "2", at(1));
  const std::string key = scalar("SELECT stoc_pkey FROM Stock WHERE stoc_prod_fkey = 'P'");
  conn().execute(
      "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_qty, stol_seli_fkey)"
      " VALUES ('L1', $1, 5, 'I1')",
      {db::Value(key)});
  const std::string before = balance() + " " + scalar("SELECT count(*) FROM Kardex");
  ASSERT_EQ(before, "10 5 1");
  StockMovement m = movement("OUT", 5);
  m.sSeli_Pkey = "I1";
  m.sLote = "LOTE-1";
  EXPECT_THROW(stock.Make_Moviment_New(m), std::exception);
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);
  EXPECT_EQ(balance() + " " + scalar("SELECT count(*) FROM Kardex"), before);
  EXPECT_EQ(scalar("SELECT trim_scale(stol_qty) FROM Stock_Lock"), "5");
}

}  // namespace
}  // namespace stock
