// Two workstations sending at the same moment never put two documents in one batch number.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "core/tests/session_test.h"
#include "fiscal/nfe_transmission/transmission_store.h"

namespace fiscal::nfe_transmission::test {
namespace {

class BatchNumberingTest : public voq::test::SessionTest {};

TEST_F(BatchNumberingTest, TwoConnectionsAtOnceTakeDistinctBatches) {
  constexpr int kEach = 15;
  std::vector<std::int64_t> taken[2];
  std::vector<std::thread> workers;
  for (int w = 0; w < 2; ++w)
    workers.emplace_back([&, w] {
      db::Connection conn(params());
      for (int i = 0; i < kEach; ++i)
        taken[w].push_back(new_batch(conn, "DOC" + std::to_string(w) + "_" + std::to_string(i)));
    });
  for (std::thread& t : workers) t.join();
  std::set<std::int64_t> all(taken[0].begin(), taken[0].end());
  all.insert(taken[1].begin(), taken[1].end());
  EXPECT_EQ(all.size(), 2u * kEach);
  db::Recordset rs = conn().open("SELECT count(DISTINCT nflo_numero), count(*) FROM NFe_Lote");
  EXPECT_EQ(rs.Fields(0).Value().to_long(), 2 * kEach);
  EXPECT_EQ(rs.Fields(1).Value().to_long(), 2 * kEach);
}

}  // namespace
}  // namespace fiscal::nfe_transmission::test
