// A voucher of customer C1 under the movement type VALE, saved through the voucher object with
// its items (from the warehouse given) and its installment plan; shared by the billing tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/tests/invoicing_fixture.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"

namespace invoicing::test {

inline std::string save_voucher(const std::vector<Line>& items,
                                const std::vector<Installment>& plan,
                                const std::string& warehouse) {
  sales::Cls_Buyer_Account v;
  v.buac_cust_fkey = "C1";
  v.Buac_Moty_Fkey = "VALE";
  v.Buac_Buye_Name = "Rui";
  for (const Line& l : items) {
    sales::Cls_Buyer_Account_Iten i;
    i.Buai_Prod_Fkey = l.product;
    i.Buai_Qty = l.qty;
    i.Buai_Unit_Pric = l.price;
    i.Buai_Almx_Fkey = warehouse;
    v.Add_Item(i);
  }
  for (const Installment& p : plan) {
    sales::Cls_Buyer_Account_ToReceive t;
    t.Buto_Days = p.days;
    t.Buto_Perc = p.perc;
    v.Add_ToReceive(t);
  }
  std::string key;
  EXPECT_TRUE(v.Save(key));
  return key;
}

}  // namespace invoicing::test
