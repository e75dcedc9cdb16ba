// The kardex replay: running balance and moving average per row, repricing of ordinary exits,
// back-dated postings, the balance row brought in line, and rows that cannot be replayed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "platform/db/error.h"
#include "stock/tests/stock_fixture.h"

namespace stock {
namespace {

class KardexReplayTest : public test::StockTest {};

struct Step {
  const char* type;
  double qty;
  const char* cost;
  int day;
  const char* expected;  // balance, average and cost of the row after the whole sequence
};
struct ReplayCase {
  const char* name;
  std::vector<Step> steps;
};

TEST_F(KardexReplayTest, MovingAverageByCase) {
  const std::vector<ReplayCase> cases = {
      {"entries then an exit repriced at the average",
       {{"IN", 10, "5", 1, "10 5.0000 5.0000"},
        {"IN", 10, "8", 2, "20 6.5000 8.0000"},
        {"OUT", 4, "9", 3, "16 6.5000 6.5000"}}},
      {"a purchase return keeps its own cost and moves the average",
       {{"IN", 10, "5", 1, "10 5.0000 5.0000"}, {"RET", 2, "8", 2, "8 4.2500 8.0000"}}},
      {"an exit to zero keeps the average",
       {{"IN", 3, "5", 1, "3 5.0000 5.0000"}, {"OUT", 3, "1", 2, "0 5.0000 5.0000"}}},
      {"an entry into a negative balance takes its own cost",
       {{"IN", 3, "5", 1, "3 5.0000 5.0000"},
        {"OUT", 5, "0", 2, "-2 5.0000 5.0000"},
        {"IN", 4, "6", 3, "2 6.0000 6.0000"}}},
      {"an entry that brings a shortfall back to near zero does not explode",
       {{"IN", 1, "10", 1, "1 10.0000 10.0000"},
        {"OUT", 1.999, "0", 2, "-0.999 10.0000 10.0000"},
        {"IN", 1, "12", 3, "0.001 12.0000 12.0000"},
        {"IN", 1, "14", 4, "1.001 13.9980 14.0000"}}},
      {"an entry into a zero balance takes its own cost",
       {{"IN", 3, "5", 1, "3 5.0000 5.0000"},
        {"OUT", 3, "0", 2, "0 5.0000 5.0000"},
        {"IN", 2, "8", 3, "2 8.0000 8.0000"}}},
      {"a return that would take the average below zero leaves it",
       {{"IN", 10, "5", 1, "10 5.0000 5.0000"}, {"RET", 9, "10", 2, "1 5.0000 10.0000"}}},
      {"the average is rounded half away from zero at the fourth decimal",
       {{"IN", 2, "1", 1, "2 1.0000 1.0000"}, {"IN", 2, "1.0001", 2, "4 1.0001 1.0001"}}},
      {"an entry at zero quantity is written and moves nothing",
       {{"IN", 4, "2", 1, "4 2.0000 2.0000"}, {"IN", 0, "9", 2, "4 2.0000 9.0000"}}},
  };
  int product_no = 0;
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = "R" + std::to_string(++product_no);
    product(key);
    std::vector<std::string> rows;
    for (const Step& s : c.steps) rows.push_back(post(s.type, s.qty, s.cost, at(s.day), "W1", key));
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(row(rows[i]), c.steps[i].expected) << i;
  }
}

// An average past what the column holds is a clear error naming the product, on the short way
// of a row at the end and on a replay alike, and nothing of the posting stays.
TEST_F(KardexReplayTest, AnAverageThatDoesNotFitNamesTheProduct) {
  // Returns at a cost far below the average leave 0.01 at about 1e14.
  post("IN", 10, "100000000000", at(1));
  post("RET", 9.99, "1", at(3));
  for (const vb::DateTime when : {at(4), at(2)}) {
    SCOPED_TRACE(when.to_iso());
    const std::string before = scalar("SELECT count(*) FROM Kardex") + " " + balance();
    try {
      post("RET", 0.0099, "1", when);
      ADD_FAILURE() << "the posting went through";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.sqlstate(), "VQK03");
      EXPECT_NE(e.server_message().find("produto P (Produto P)"), std::string::npos)
          << e.server_message();
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM Kardex") + " " + balance(), before);
  }
}

TEST_F(KardexReplayTest, BackDatedEntryRepricesLaterRows) {
  post("IN", 10, "5", at(1));
  post("IN", 10, "8", at(3));
  const std::string exit = post("OUT", 4, "9", at(4));
  ASSERT_EQ(row(exit), "16 6.5000 6.5000");
  // Ten at 2 before the second entry: 20 at 3.5, then 30 at 5, and the exit leaves at 5.
  const std::string back = post("IN", 10, "2", at(2));
  EXPECT_EQ(row(back), "20 3.5000 2.0000");
  EXPECT_EQ(row(exit), "26 5.0000 5.0000");
  EXPECT_EQ(balance(), "26 0");

  double cost = 0, average = 0;
  EXPECT_EQ(stock.GetTotal_Qty_Retroative("P", at(2), "W1", cost, average, "", "23:59:59"), 20);
  EXPECT_EQ(average, 3.5);
  EXPECT_EQ(stock.GetTotal_Qty_Retroative("P", at(2), "W1", cost, average, back, "23:59:59"), 10);
  EXPECT_EQ(stock.GetTotal_Qty_Retroative("P", at(2), "W1", cost, average, "", ""), 10);
  // The row inserted last gives the costs, whatever its date.
  stock.GetCusto("P", "W1", average, cost);
  EXPECT_EQ(average, 3.5);
  EXPECT_EQ(cost, 2);
}

TEST_F(KardexReplayTest, RowsOfTheSameMinuteAreReplayedAndEditedRowsKeepTheirCost) {
  const std::string first = post("IN", 10, "5", at(1, 10, 0));
  const std::string edited = post("OUT", 2, "0", at(1, 10, 0, 50));
  conn().execute("UPDATE Kardex SET kard_custo = 9, kard_user_updt = true WHERE kard_pkey = $1",
                 {db::Value(edited)});
  conn().execute("UPDATE Kardex SET kard_actu_qtde = 99 WHERE kard_pkey = $1", {db::Value(first)});
  // An entry at 10:00:30 replays the row of 10:00:00 as well: 20 at 6.5, and the edited exit
  // leaves at its own cost of 9.
  post("IN", 10, "8", at(1, 10, 0, 30));
  EXPECT_EQ(row(first), "10 5.0000 5.0000");
  EXPECT_EQ(row(edited), "18 6.2222 9.0000");
}

TEST_F(KardexReplayTest, CancellationInHolderWarehouseCountsAsTheOppositeOfItsType) {
  conn().execute("UPDATE Almoxarifados SET almx_terceiros = true WHERE almx_pkey = 'W2'");
  for (const char* warehouse : {"W1", "W2"}) {
    post("IN", 10, "5", at(1), warehouse);
    KardexMovement c;
    c.dData_Movimento = at(2);
    c.sProd_Pkey = "P";
    c.sMovimentType = "OUT";
    c.sTipo = "C";
    c.dQtde = 4;
    c.dCusto = *vb::Currency::parse("5");
    c.sAlmx_Pkey = warehouse;
    stock.Make_Kardex_Moviment_New(c);
    // Cancelling an exit puts it back; in a warehouse held for others it takes it out.
    EXPECT_EQ(row(c.sKardPkey),
              std::string(warehouse) == "W1" ? "14 5.0000 5.0000" : "6 5.0000 5.0000");
  }
}

TEST_F(KardexReplayTest, StockRowFollowsReservationsAndKardex) {
  post("IN", 13, "1", at(1));
  const std::string stock_key = scalar("SELECT stoc_pkey FROM Stock WHERE stoc_prod_fkey = 'P'");
  conn().execute(
      "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_qty, stol_seli_fkey) VALUES ($1, 5, 'I1')",
      {db::Value(stock_key)});
  conn().execute("UPDATE Stock SET stoc_actu_qty = 8, stoc_lock_qty = 7");
  stock.Recalculate_Kardex("P", at(1), "W1");
  EXPECT_EQ(balance(), "8 5");
  conn().execute("UPDATE Stock SET stoc_actu_qty = 1");
  stock.Recalculate_Kardex("P", at(9), "W1");  // nothing to replay; the row is still mended
  EXPECT_EQ(balance(), "8 5");
}

TEST_F(KardexReplayTest, BadRowIsReportedAndBlocksOnlyTheReplaysThatReachIt) {
  post("IN", 10, "5", at(1));
  const std::string bad = scalar(
      "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
      " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey)"
      " VALUES ('2026-03-03 10:00', 'IN', 'E', 'P', NULL, 10, 0, 1, 5, 'W1') RETURNING kard_pkey");
  const std::string rows_before = scalar("SELECT count(*) FROM Kardex");
  {
    Marn_Generic::TransactionScope tx("test");
    try {
      post("IN", 1, "1", at(2));
      ADD_FAILURE() << "the replay went over a row without quantity";
    } catch (const db::Error& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("produto P"), std::string::npos) << text;
      EXPECT_NE(text.find("almoxarifado W1"), std::string::npos) << text;
      EXPECT_NE(text.find("movimentação " + bad), std::string::npos) << text;
    }
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex"), rows_before);
  EXPECT_EQ(balance(), "10 0");
  // A posting dated after the bad row opens from its stored balance and goes on.
  const std::string later = post("OUT", 4, "0", at(5));
  EXPECT_EQ(row(later), "6 5.0000 5.0000");
  EXPECT_EQ(balance(), "6 0");
}

}  // namespace
}  // namespace stock
