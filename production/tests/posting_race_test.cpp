// Production posted, reversed and deleted by eight workstations at once, each a process with its
// own connection: one effect, the others refused, and the stock, the kardex and the schedules as
// one workstation alone leaves them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "platform/testing/support.h"
#include "platform/ui_test/test_host.h"
#include "production/tests/production_fixture.h"
#include "sales/sell_orders/sell_order_services.h"

namespace production::test {
namespace {

constexpr int kStations = 8;

// P is made of 2 A and 3 B, Q of 1 B and 1 A, so their consumption records come in opposite
// orders; 1,000 of each component in the raw-material warehouse, which is also the one the
// components are consumed from.
class PostingRaceTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    for (const char* p : {"P", "Q", "A", "B"}) product(p, 4);
    sheet("P", {{"A", 2}, {"B", 3}});
    sheet("Q", {{"B", 1}, {"A", 1}});
    stock_in("A", kMP, 1000, 5);
    stock_in("B", kMP, 1000, 7);
  }
  std::string order_of(const std::string& product, double qty) {
    OrderRequest r = request(product, qty);
    r.sWIP_Almx_Fkey = kMP;
    return add(r);
  }
  static bool post(const std::string& schedule, double qty) {
    std::string pa = kPA;
    return Cls_OP().Produzir(day(6), schedule, qty, 0, day(6), 31, 1, kMP, pa, 0);
  }
  // Runs `act` on eight workstations at once and returns how many of them it gave true.
  int on_eight(const std::function<bool()>& act) {
    const std::vector<int> done =
        voq::test::run_as_processes(kStations, [&](int, const std::function<void()>& together) {
          become_workstation();
          ui_test::TestHost& station = *new ui_test::TestHost;
          for (int i = 0; i < 4; ++i) station.answer(ui::vbOK);
          together();
          return act() ? 1 : 0;
        });
    for (int d : done) EXPECT_TRUE(d == 0 || d == 1) << "a workstation failed: " << d;
    return std::accumulate(done.begin(), done.end(), 0);
  }
  // The stored kardex of the component in the raw-material warehouse is what a whole replay
  // gives, and its last balance is the stock row's.
  void expect_replay_keeps(const std::string& product) {
    const std::string sql =
        "SELECT string_agg(trim_scale(kard_actu_qtde) || '/' || trim_scale(kard_custo_medio), ' '"
        " ORDER BY kard_data, kard_orde) FROM Kardex WHERE kard_prod_fkey = $1 AND"
        " kard_almx_fkey = $2";
    const std::string written = scalar(sql, {db::Value(product), db::Value(kMP)});
    conn().execute("SELECT voq_recalculate_kardex($1, $2, '2000-01-01')",
                   {db::Value(product), db::Value(kMP)});
    EXPECT_EQ(scalar(sql, {db::Value(product), db::Value(kMP)}), written) << product;
  }
  std::string schedule_totals(const std::string& prom) {
    return scalar(
        "SELECT trim_scale(COALESCE(prom_qty_produzido, 0)) || '|' ||"
        " COALESCE(prom_end__date::date::text, 'aberta') FROM Production_Order_Moviment WHERE"
        " prom_pkey = $1",
        {db::Value(prom)});
  }
};

TEST_F(PostingRaceTest, EightWorkstationsPostingOneScheduleProduceItOnce) {
  const std::string order = order_of("P", 10);
  const std::string prom = schedule(order, 10);
  EXPECT_EQ(on_eight([&] { return post(prom, 10); }), 1);
  EXPECT_EQ(schedule_totals(prom), "10|2024-03-06");
  EXPECT_EQ(balance("A", kMP), "980/0");
  EXPECT_EQ(balance("B", kMP), "970/0");
  EXPECT_EQ(balance("P", kPA), "10/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_prom_fkey = $1", {db::Value(prom)}),
            "3");
  expect_replay_keeps("A");
  expect_replay_keeps("B");

  // The same workstation asking twice is refused the second time, with the reason.
  Cls_OP again;
  std::string pa = kPA;
  EXPECT_FALSE(again.Produzir(day(6), prom, 10, 0, day(6), 31, 1, kMP, pa, 0));
  EXPECT_THAT(again.Refusal(), ::testing::HasSubstr("já foi baixada em outra estação"));
  EXPECT_EQ(balance("P", kPA), "10/0");
}

TEST_F(PostingRaceTest, EightWorkstationsDeletingOnePostedScheduleGiveItsProductionBackOnce) {
  const std::string order = order_of("P", 10);
  const std::string prom = schedule(order, 10);
  ASSERT_TRUE(post(prom, 10));
  EXPECT_EQ(on_eight([&] { return Cls_OP().Delete_Moviment(day(8), prom); }), 1);
  EXPECT_EQ(scalar("SELECT count(*) FROM Production_Order_Moviment"), "0");
  // As one deletion leaves it: the components back and reserved again, the product gone.
  EXPECT_EQ(balance("A", kMP), "980/20");
  EXPECT_EQ(balance("B", kMP), "970/30");
  EXPECT_EQ(balance("P", kPA), "0/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_tipo = 'C'"), "3");
  expect_replay_keeps("A");
  expect_replay_keeps("B");
}

TEST_F(PostingRaceTest, EightWorkstationsReversingOneScheduleReverseItOnce) {
  const std::string order = order_of("P", 10);
  const std::string prom = schedule(order, 10);
  ASSERT_TRUE(post(prom, 10));
  EXPECT_EQ(on_eight([&] { return Cls_OP().Estornar_Movimento(day(8), prom); }), kStations);
  EXPECT_EQ(schedule_totals(prom), "0|aberta");
  EXPECT_EQ(balance("A", kMP), "980/20");
  EXPECT_EQ(balance("P", kPA), "0/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_tipo = 'C'"), "3");

  // A posting after the reversal finds nothing to consume: refused, nothing entered.
  Cls_OP op;
  std::string pa = kPA;
  EXPECT_FALSE(op.Produzir(day(9), prom, 10, 0, day(9), 31, 1, kMP, pa, 0));
  EXPECT_THAT(op.Refusal(), ::testing::HasSubstr("Nenhum componente desta programação"));
  EXPECT_EQ(balance("P", kPA), "0/0");
  EXPECT_EQ(schedule_totals(prom), "0|aberta");
}

// The sales order's automatic production run for one order on eight workstations at once: one
// schedule is made and posted, the others find the order programmed and post nothing.
TEST_F(PostingRaceTest, EightWorkstationsProducingOneSalesOrdersOrderProduceItOnce) {
  const std::string order = order_of("P", 10);
  EXPECT_EQ(on_eight([&] {
              return sales::sell_order_services().program_and_post(Session().Connection(), order,
                                                                   10, kMP, kPA);
            }),
            kStations);
  EXPECT_EQ(scalar("SELECT count(*) FROM Production_Order_Moviment"), "1");
  EXPECT_EQ(balance("P", kPA), "10/0");
  EXPECT_EQ(balance("A", kMP), "980/0");
  EXPECT_EQ(balance("B", kMP), "970/0");
  expect_replay_keeps("A");
}

// Eight workstations post three schedules each, half of them of Q whose components come in the
// opposite order: every posting goes through, none deadlocks, and the balances are the sum.
TEST_F(PostingRaceTest, SchedulesWithComponentsInOppositeOrdersAllPostWithoutDeadlock) {
  std::vector<std::vector<std::string>> schedules(kStations);
  for (int s = 0; s < kStations; ++s) {
    const std::string order = order_of(s % 2 == 0 ? "P" : "Q", 3);
    for (int n = 0; n < 3; ++n) schedules[s].push_back(schedule(order, 1, std::to_string(n + 1)));
  }
  const std::vector<int> done =
      voq::test::run_as_processes(kStations, [&](int s, const std::function<void()>& together) {
        become_workstation();
        ui_test::TestHost& station = *new ui_test::TestHost;
        (void)station;
        together();
        int posted = 0;
        for (const std::string& prom : schedules[s]) posted += post(prom, 1) ? 1 : 0;
        return posted;
      });
  EXPECT_EQ(done, std::vector<int>(kStations, 3));
  EXPECT_EQ(balance("A", kMP), "964/0");  // 4 × 3 × 2 + 4 × 3 × 1
  EXPECT_EQ(balance("B", kMP), "952/0");  // 4 × 3 × 3 + 4 × 3 × 1
  EXPECT_EQ(balance("P", kPA), "12/0");
  EXPECT_EQ(balance("Q", kPA), "12/0");
  expect_replay_keeps("A");
  expect_replay_keeps("B");
}

}  // namespace
}  // namespace production::test
