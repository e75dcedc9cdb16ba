// Generated product keys: the next after the highest "##" key, only inside a transaction, and
// never the same one on two workstations saving at once.
#include "products/pricing/product_keys.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "products/pricing/Cls_Product.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

class ProductKeysTest : public test::PricingTest {};

TEST_F(ProductKeysTest, NextAfterTheHighestGeneratedKey) {
  Cls_Product p;
  EXPECT_THROW(p.Next_Generated_Key(), std::logic_error);
  Marn_Generic::TransactionScope tx("teste");
  EXPECT_EQ(p.Next_Generated_Key(), "##00000000000001");
  product("##00000000000041");
  product("##9");  // not 14 digits, still a number after "##"
  product("ZZ00000000009999");
  EXPECT_EQ(p.Next_Generated_Key(), "##00000000000042");
  tx.commit();
}

TEST_F(ProductKeysTest, WorkstationsSavingAtOnceGetDifferentKeys) {
  std::mutex m;
  std::set<std::string> keys;
  run_on_workstations(4, [&](int, db::Connection& c) {
    for (int i = 0; i < 5; ++i) {
      c.begin_transaction();
      const std::string key = next_generated_product_key(c);
      c.execute("INSERT INTO Product (prod_pkey) VALUES ($1)", {db::Value(key)});
      c.commit();
      std::lock_guard<std::mutex> lock(m);
      keys.insert(key);
    }
  });
  EXPECT_EQ(keys.size(), 20u);
  EXPECT_EQ(*keys.rbegin(), "##00000000000020");
}

}  // namespace
}  // namespace products
