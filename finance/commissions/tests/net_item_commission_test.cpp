// The net commission of an invoice item on a receipt: the worked example, the taxes that apply
// or not, a shared payment split by the items' weight, and the PIS and COFINS rate by
// installation and date.
#include "finance/commissions/net_item_commission.h"

#include <gtest/gtest.h>

namespace finance::commissions {
namespace {

// The text must parse as an amount, because the result is dereferenced unchecked.
vb::Currency c(const char* text) { return *vb::Currency::parse(text); }

// One unit at 1000 is the whole invoice and is paid in full, so the item's paid share is the full
// 1000 and only the tax arguments change the result.
NetItemInput item(const char* ipi, const char* icms, const char* reduction, bool ipi_in_base) {
  NetItemInput in;
  in.quantity = c("1");
  in.unit_price = c("1000");
  in.total_products = c("1000");
  in.paid = c("1000");
  in.ipi_rate = c(ipi);
  in.icms_rate = c(icms);
  in.icms_reduction = c(reduction);
  in.ipi_in_icms_base = ipi_in_base;
  in.commission_base_percent = c("100");
  in.pis_cofins_rate = c("3.65");
  return in;
}

TEST(NetItemCommission, EachTaxComesOffThePaidShareToTheTenThousandth) {
  const struct {
    const char* name;
    NetItemInput in;
    // Expected amounts in the order they are checked below: value without IPI, IPI, ICMS, ICMS on
    // the IPI, net base. In the worked example 1000 / 1.10 = 909.0909 leaves 90.9091 of IPI; 18 %
    // of each gives 163.6364 and 16.3636; 909.0909 - 36.5 - 163.6364 - 16.3636 = 692.5909.
    const char *w, *i, *c, *ci, *n;
  } cases[] = {
      {"worked example", item("10", "18", "0", true), "909.0909", "90.9091", "163.6364", "16.3636",
       "692.5909"},
      {"no IPI", item("0", "18", "0", true), "1000", "0", "180", "0", "783.5"},
      {"IPI out of the ICMS base", item("10", "18", "0", false), "909.0909", "90.9091", "163.6364",
       "0", "708.9545"},
      {"ICMS reduced to nothing", item("10", "18", "100", true), "909.0909", "90.9091", "0", "0",
       "872.5909"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const NetItemCommission n = net_item_commission(k.in);
    EXPECT_EQ(n.paid_share, c("1000"));
    EXPECT_EQ(n.without_ipi, c(k.w));
    EXPECT_EQ(n.ipi, c(k.i));
    // The same in each case, since the 3.65 % is taken on the paid 1000 with the IPI still inside,
    // not on the 909.0909.
    EXPECT_EQ(n.pis_cofins, c("36.5"));
    EXPECT_EQ(n.icms, c(k.c));
    EXPECT_EQ(n.icms_on_ipi, c(k.ci));
    EXPECT_EQ(n.net_base, c(k.n));
  }
  const NetItemCommission worked = net_item_commission(item("10", "18", "0", true));
  // 5 % of 692.5909 keeps six decimals, so the commission is not cut to four places as the amounts
  // above are.
  EXPECT_NEAR(seller_commission(worked, c("5")), 34.629545, 1e-9);
  NetItemInput half = item("10", "18", "0", true);
  half.commission_base_percent = c("50");
  EXPECT_EQ(net_item_commission(half).final_net_base, c("346.2954"));  // 346.29545, half to even
}

TEST(NetItemCommission, APartialPaymentIsSharedByTheItemsWeight) {
  // Both items keep the products total of 1000, so their weights are 600/1000 and 400/1000 of the
  // 500 paid.
  NetItemInput a = item("0", "0", "0", false), b = a;
  a.unit_price = c("600");
  b.unit_price = c("400");
  a.paid = b.paid = c("500");
  EXPECT_EQ(net_item_commission(a).paid_share, c("300"));
  EXPECT_EQ(net_item_commission(b).paid_share, c("200"));
  // A products total of zero gives no weight to divide by: the share and the net base are 0.
  NetItemInput none = a;
  none.total_products = c("0");
  EXPECT_EQ(net_item_commission(none).paid_share, c("0"));
  EXPECT_EQ(net_item_commission(none).net_base, c("0"));
}

TEST(NetItemCommission, PisAndCofinsRiseOnlyForOneInstallationFrom2021) {
  // The old rate holds through the last day of 2020, whatever the hour; the new one starts at
  // midnight on 1 January.
  EXPECT_EQ(pis_cofins_rate("RUVO", vb::DateTime::from_parts(2020, 12, 31, 23, 0, 0)), c("3.65"));
  EXPECT_EQ(pis_cofins_rate("RUVO", vb::DateTime::from_parts(2021, 1, 1)), c("9.25"));
  EXPECT_EQ(pis_cofins_rate("EMPRESA", vb::DateTime::from_parts(2024, 5, 1)), c("3.65"));
}

}  // namespace
}  // namespace finance::commissions
