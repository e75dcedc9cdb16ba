// The saved sales order the order entry benches load: `lines` lines of the products P1.. (two
// units each at 10 + n, IPI 5, ICMS 18 on the whole base) for customer 01000001 at branch 001,
// in that warehouse. Programs that include it link the sales area.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ui_test/test_host.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace bench_support {

inline std::string saved_sell_order(int lines, const char* warehouse) {
  Cls_Sell_Order o;
  o.Cust_Fkey = "01000001";
  o.Moty_Fkey = "01VEND";
  o.Sell_Fkey = "01001001";
  o.Tall_Fkey = "01030";
  o.Seri = "1";
  o.Filial = "001";
  o.Regi_Date = vb::DateTime::from_parts(2024, 3, 5);
  o.Valu = vb::Currency::from_units(1000);
  for (int n = 1; n <= lines; ++n) {
    auto i = std::make_shared<Cls_Sell_Order_Item>();
    i->Prod_Fkey = "P" + std::to_string(n);
    i->Prod_Bar__Code = i->Prod_Fkey;
    i->Prod_Desc = "Produto " + std::to_string(n);
    i->Orde = n;
    i->Qty = i->Qty_Total = 2;
    i->Unit_Pric = i->Orig_Pric = 10 + n;
    i->Perc_IPI = 5;
    i->Perc_ICMS = 18;
    i->Perc_Icms_Base = 100;
    i->Almx_Pkey = warehouse;
    o.AddItem(i);
  }
  ui_test::TestHost host;
  if (!o.Save()) std::abort();
  return o.Pkey;
}

}  // namespace bench_support
