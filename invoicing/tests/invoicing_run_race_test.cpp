// Two workstations invoicing orders that share products at once: every document posts its
// stock exits whole, no posting is lost or deadlocks, and the kardex stays what a replay gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/tests/invoicing_fixture.h"
#include "platform/testing/support.h"

namespace invoicing::test {
namespace {

class InvoicingRunRaceTest : public InvoicingTest {
 protected:
  // The stored kardex of a product and what a whole replay gives it.
  std::pair<std::string, std::string> kardex_and_replay(const std::string& product) {
    const std::string sql =
        "SELECT string_agg(trim_scale(kard_actu_qtde) || '/' || kard_custo_medio, ' ' ORDER BY"
        " kard_data, kard_orde) FROM Kardex WHERE kard_prod_fkey = $1";
    const std::string stored = scalar(sql, {product});
    conn().execute("SELECT voq_recalculate_kardex($1, $2, '2000-01-01')",
                   {db::Value(product), db::Value(kWarehouse)});
    return {stored, scalar(sql, {product})};
  }
};

TEST_F(InvoicingRunRaceTest, TwoWorkstationsInvoicingOrdersOfTheSameProductsPostEveryExit) {
  stocked_product("P3");
  // Each workstation's orders take the products in its own order, the other's reversed.
  constexpr int kOrders = 4;
  std::vector<std::vector<std::string>> orders(2);
  for (int o = 0; o < kOrders; ++o) {
    orders[0].push_back(released_order({{"P1", 1, 10}, {"P2", 2, 10}, {"P3", 3, 10}}));
    orders[1].push_back(released_order({{"P3", 3, 10}, {"P2", 2, 10}, {"P1", 1, 10}}));
  }
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const auto& together) {
        become_workstation();
        together();
        int failed = 0;
        for (const std::string& order : orders[static_cast<std::size_t>(i)]) {
          InvoicingRun mine;
          std::string key;
          std::vector<std::string> requests;
          bool more = false;
          if (!mine.Faturar({order}, key, true, requests, more)) ++failed;
        }
        return failed;
      });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));

  EXPECT_EQ(count("Fiscal_Document_Out"), 2 * kOrders);
  // One exit per item, tied to it, and each document's rows with keys of their own.
  EXPECT_EQ(scalar("SELECT count(DISTINCT k.kard_pkey) FROM Kardex k JOIN Fiscal_Document_Out_Item"
                   " i ON i.fiot_kard_fkey::text = k.kard_pkey::text AND k.kard_qtde = i.fiot_qty"),
            std::to_string(2 * kOrders * 3));
  for (const auto& [product, each] : {std::pair{"P1", 1}, {"P2", 2}, {"P3", 3}}) {
    SCOPED_TRACE(product);
    EXPECT_EQ(balance(product), std::to_string(100 - 2 * kOrders * each) + "/0");
    const auto [stored, replayed] = kardex_and_replay(product);
    EXPECT_EQ(stored, replayed);
  }
}

// Two workstations invoicing one released order at once, grouped and not: one document takes
// the order whole, the other run finds nothing left to invoice and writes nothing.
TEST_F(InvoicingRunRaceTest, TwoWorkstationsInvoicingOneOrderInvoiceItOnce) {
  for (const bool grouping : {true, false}) {
    SCOPED_TRACE(grouping ? "grouped" : "one item per order item");
    const long before = count("Fiscal_Document_Out");
    const std::string order = released_order({{"P1", 1, 10}, {"P2", 2, 10}, {"P1", 3, 10}});
    const std::vector<int> invoiced =
        voq::test::run_as_processes(2, [&](int, const auto& together) {
          become_workstation();
          together();
          InvoicingRun mine;
          std::string key;
          std::vector<std::string> requests;
          bool more = false;
          return mine.Faturar({order}, key, grouping, requests, more) ? 1 : 0;
        });
    EXPECT_EQ(invoiced[0] + invoiced[1], 1);
    EXPECT_EQ(count("Fiscal_Document_Out"), before + 1);
    EXPECT_EQ(scalar("SELECT string_agg(trim_scale(COALESCE(seli_qty_faturar, 0)) || ':' ||"
                     " trim_scale(COALESCE(seli_qty_faturado, 0)), ',' ORDER BY seli_orde) FROM"
                     " Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                     {order}),
              "0:1,0:2,0:3");
    EXPECT_EQ(scalar("SELECT trim_scale(sum(fise_qty)) FROM Fiscal_Document_Out_Sell_Order"
                     " WHERE fise_vivi_fkey = $1",
                     {order}),
              "6");
  }
  // Every exit posted once: what is left is what a replay gives.
  EXPECT_EQ(balance("P1"), "92/0");
  EXPECT_EQ(balance("P2"), "96/0");
  for (const char* product : {"P1", "P2"}) {
    const auto [stored, replayed] = kardex_and_replay(product);
    EXPECT_EQ(stored, replayed);
  }
}

}  // namespace
}  // namespace invoicing::test
