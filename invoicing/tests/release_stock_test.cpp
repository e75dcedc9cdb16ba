// The release form's free stock per line, read for all lines at once: each line's own product
// and warehouse, less what every order holds released of the product, never below zero; a
// service shows none.
#include <gtest/gtest.h>

#include "invoicing/release/release_store.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/vb/convert.h"

namespace invoicing::test {
namespace {

class ReleaseStockTest : public InvoicingTest {};

TEST_F(ReleaseStockTest, EachLineShowsItsWarehousesStockLessWhatIsReleased) {
  constexpr const char* kOther = "AAAAAAAA-0000-0000-0000-000000000009";
  conn().execute("INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ($1, 'Loja')",
                 {db::Value(kOther)});
  conn().execute(
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
      " stoc_lock_qty) VALUES ('P2', $1, '0', 7, 0)",
      {db::Value(kOther)});
  product("SV", "0");
  conn().execute("UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'SV'");
  // Another order holds 30 of P1 released.
  const std::string other = released_order({{"P1", 30}});
  auto o = order("C1", "VENDA");
  int n = 0;
  for (const auto& [product, qty, warehouse] :
       std::vector<std::tuple<const char*, double, std::string>>{{"P1", 5, kWarehouse},
                                                                 {"P2", 2, kOther},
                                                                 {"P2", 1, kWarehouse},
                                                                 {"SV", 1, kWarehouse},
                                                                 {"P1", 2, kWarehouse}}) {
    auto l = line(product, qty, warehouse);
    l->Unit_Pric = 1;
    l->Orde = ++n;
    o->AddItem(l);
  }
  ASSERT_TRUE(o->Save());
  const auto free_stock = [&] {
    std::vector<std::string> got;
    for (const release::ReleaseLine& l : release::read_lines(o->Pkey, false, true, true)) {
      got.push_back(l.prod_pkey + ":" + vb::CStr(vb::Variant(l.free_stock)));
    }
    return got;
  };
  // P1: 100 in stock (its reservation included) less the 30 the other order holds released.
  EXPECT_EQ(free_stock(), (std::vector<std::string>{"P1:70", "P2:7", "P2:100", "SV:0", "P1:70"}));
  // Released beyond the stock: none free, never a negative figure.
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 150 WHERE seli_vivi_fkey = $1",
                 {db::Value(other)});
  EXPECT_EQ(free_stock(), (std::vector<std::string>{"P1:0", "P2:7", "P2:100", "SV:0", "P1:0"}));
}

}  // namespace
}  // namespace invoicing::test
