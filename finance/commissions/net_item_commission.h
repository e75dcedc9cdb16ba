// The net commission of one invoice item on a receipt: the item's share of what the customer
// paid, less the taxes it contains (IPI, PIS and COFINS, ICMS and, when the movement type puts
// the IPI in the ICMS base, the ICMS on the IPI), cut to the customer's commission base and
// times the seller's rate. Amounts are fixed-point with four decimals, each rounded half to
// even as it is formed; the representativeness and the commission are not rounded.
#pragma once

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::commissions {

struct NetItemInput {
  vb::Currency quantity, unit_price;
  vb::Currency total_products;  // products and services value of the invoice
  vb::Currency paid;            // what was paid of the invoice (Q)
  vb::Currency ipi_rate, icms_rate, icms_reduction, commission_base_percent;  // percent
  bool ipi_in_icms_base = false;
  vb::Currency pis_cofins_rate;  // combined, percent
};

struct NetItemCommission {
  double representativeness = 0;               // r
  vb::Currency paid_share;                     // P
  vb::Currency without_ipi;                    // W
  vb::Currency ipi;                            // I
  vb::Currency pis_cofins;                     // PC
  vb::Currency icms_base, icms;                // B, C
  vb::Currency icms_on_ipi_base, icms_on_ipi;  // BI, CI
  vb::Currency net_base, final_net_base;       // N, NF
};

NetItemCommission net_item_commission(const NetItemInput& in);
// The seller's commission on the item's final net base, not rounded.
double seller_commission(const NetItemCommission& net, vb::Currency seller_rate);

// The combined PIS and COFINS rate: 3.65, or 9.25 on the "RUVO" installation for invoices
// dated after 31/12/2020.
vb::Currency pis_cofins_rate(const std::string& database_upper, const vb::DateTime& invoice_date);

}  // namespace finance::commissions
