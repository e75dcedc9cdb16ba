// The counter's arithmetic that needs no data: rounding up to the cent and the spreading of a
// discount amount over the items.
#include <gtest/gtest.h>

#include <vector>

#include "sales/screens/counter_sale/counter_grid.h"

namespace sales::counter_sale {
namespace {

TEST(CounterRoundingTest, RoundsUpToTheCentAndTowardsZeroBelowIt) {
  struct Case {
    double in, out;
  };
  for (const Case& c : {Case{9.666666, 9.67}, Case{9.67, 9.67}, Case{8.8, 8.8}, Case{0.001, 0.01},
                        Case{-1.234, -1.22}, Case{4.4, 4.4}, Case{1234567.891, 1234567.9}})
    EXPECT_DOUBLE_EQ(Arredondar_Para_Cima(c.in, 2), c.out) << c.in;
}

std::vector<SpreadRow> rows_of(std::initializer_list<std::pair<double, double>> qty_price) {
  std::vector<SpreadRow> rows;
  for (const auto& [q, p] : qty_price) {
    SpreadRow r;
    r.qty = q;
    r.base_price = p;
    r.list_price = p;
    r.unit = p;
    r.subtotal = q * p;
    rows.push_back(r);
  }
  return rows;
}

double aim_of(const std::vector<SpreadRow>& rows, double amount) {
  double sum = 0;
  for (const SpreadRow& r : rows) sum += r.subtotal;
  return sum - amount;
}

TEST(CounterDiscountSpreadTest, SharesFollowTheListValueAndTheCentsEndUpWhereTheyShould) {
  struct Case {
    const char* what;
    std::vector<SpreadRow> rows;
    double amount;
    std::vector<double> units;
    double to_document;
  };
  const Case cases[] = {
      {"dois itens, sem sobra", rows_of({{2, 10}, {1, 5}}), 3, {8.80, 4.40}, 0},
      {"um item de 3 unidades: o centavo vai ao desconto do pedido",
       rows_of({{3, 10}}),
       1,
       {9.67},
       0.01},
      // The first row's share 0,86 gives 9,72 (0,84 given); the single unit absorbs the rest.
      {"o item unitário absorve a diferença", rows_of({{3, 10}, {1, 5}}), 1, {9.72, 4.84}, 0},
  };
  for (const Case& c : cases) {
    std::vector<SpreadRow> rows = c.rows;
    const SpreadResult r = spread_discount(rows, c.amount, aim_of(c.rows, c.amount));
    ASSERT_FALSE(r.refused) << c.what;
    for (size_t i = 0; i < c.units.size(); ++i)
      EXPECT_NEAR(rows[i].unit, c.units[i], 1e-9) << c.what << " row " << i;
    EXPECT_NEAR(r.to_document, c.to_document, 1e-9) << c.what;
  }
}

TEST(CounterDiscountSpreadTest, RefusesWhatCannotBeSpreadAndChangesNothing) {
  std::vector<SpreadRow> all = rows_of({{2, 10}, {1, 5}});
  EXPECT_TRUE(spread_discount(all, 25, aim_of(all, 25)).refused);  // the whole list value
  std::vector<SpreadRow> services = rows_of({{1, 10}});
  services[0].takes_part = false;
  EXPECT_TRUE(spread_discount(services, 0, 10).refused);  // nothing takes part
  std::vector<SpreadRow> no_qty = rows_of({{0, 10}, {1, 5}});
  EXPECT_TRUE(spread_discount(no_qty, 1, 4).refused);  // no division by a zero quantity
  EXPECT_DOUBLE_EQ(no_qty[1].unit, 5);
}

}  // namespace
}  // namespace sales::counter_sale
