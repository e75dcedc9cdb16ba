// A row dated at or after every row of its product, in the same minute too, is written with its
// balance and average cost at once: those values must be the ones a replay of the whole kardex
// gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stock/tests/stock_fixture.h"

namespace stock {
namespace {

class KardexTailTest : public test::StockTest {
 protected:
  // Every row of P in W1 and the balance row, as text, in kardex order.
  std::string kardex() {
    std::string all = scalar(
        "SELECT string_agg(kard_pkey || ':' || trim_scale(kard_actu_qtde) || '/' ||"
        " trim_scale(kard_lock_qtde) || '/' || kard_custo_medio || '/' || kard_custo, ' '"
        " ORDER BY kard_data, kard_orde) FROM Kardex WHERE kard_prod_fkey = 'P'"
        " AND kard_almx_fkey = 'W1'");
    return all + " | " + balance();
  }
};

TEST_F(KardexTailTest, RowsWrittenAtTheEndEqualAWholeReplay) {
  // A reservation on the balance row, kept out of the free quantity by the replay.
  post("IN", 10, "5", at(1));
  conn().execute(
      "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_qty, stol_seli_fkey)"
      " SELECT stoc_pkey, 3, 'SL1' FROM Stock WHERE stoc_prod_fkey = 'P' AND stoc_almx_fkey = "
      "'W1'");
  post("IN", 7, "8.3333", at(2));
  post("OUT", 4, "1", at(3));            // repriced at the average
  post("RET", 2, "9.5", at(4));          // keeps its own cost
  post("OUT", 20, "0", at(5));           // below zero
  post("IN", 0.333333, "2.25", at(6));   // fractional quantity
  post("IN", 6, "4", at(6, 10, 0, 30));  // the same minute, after its latest row
  post("OUT", 1, "0", at(7));

  const std::string written = kardex();
  conn().execute("SELECT voq_recalculate_kardex('P', 'W1', '2000-01-01')");
  EXPECT_EQ(kardex(), written);
  EXPECT_EQ(balance(), "-6.6667 3");
}

}  // namespace
}  // namespace stock
