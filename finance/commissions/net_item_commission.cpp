/*
 * Splits what was paid of an invoice down to one item, takes the taxes out step by step and
 * returns each intermediate amount along with the final commission base. The functions keep no
 * state; pis_cofins_rate supplies one input of net_item_commission, and seller_commission applies
 * a rate to its result.
 */
#include "finance/commissions/net_item_commission.h"

#include <string>

#include "platform/vb/rounding.h"

namespace finance::commissions {

namespace {

const vb::Currency kHundred = vb::Currency::from_units(100);

}  // namespace

NetItemCommission net_item_commission(const NetItemInput& in) {
  NetItemCommission n;
  const vb::Currency value = vb::round_half_away(in.quantity * in.unit_price, 2);
  // An invoice total of zero or less gives a share of 0, which avoids the division and makes the
  // amounts below 0.
  n.representativeness =
      in.total_products > vb::Currency() ? value.to_double() / in.total_products.to_double() : 0.0;
  n.paid_share = vb::Currency::from_double(in.paid.to_double() * n.representativeness);
  // The paid amount includes IPI, so it is divided out: 110 at 10 percent leaves 100, and the IPI
  // is the remainder, 10. Subtracting makes both parts add up to the paid share exactly.
  n.without_ipi = n.paid_share / (vb::Currency::from_units(1) + in.ipi_rate / kHundred);
  n.ipi = n.paid_share - n.without_ipi;
  n.pis_cofins = (n.paid_share * in.pis_cofins_rate) / kHundred;
  n.icms_base = n.without_ipi * (kHundred - in.icms_reduction) / kHundred;
  n.icms = n.icms_base * in.icms_rate / kHundred;
  if (in.ipi_rate > vb::Currency() && in.ipi_in_icms_base) {
    n.icms_on_ipi_base = n.ipi * (kHundred - in.icms_reduction) / kHundred;
    n.icms_on_ipi = n.icms_on_ipi_base * in.icms_rate / kHundred;
  }
  n.net_base = n.paid_share - n.ipi - n.pis_cofins - n.icms - n.icms_on_ipi;
  n.final_net_base = n.net_base * in.commission_base_percent / kHundred;
  return n;
}

double seller_commission(const NetItemCommission& net, vb::Currency seller_rate) {
  return net.final_net_base.to_double() * seller_rate.to_double() / 100.0;
}

vb::Currency pis_cofins_rate(const std::string& database_upper, const vb::DateTime& invoice_date) {
  // The time is dropped first, so an invoice of 31/12/2020 at 18:00 still gets 3.65.
  if (database_upper == "RUVO" && invoice_date.date_part() > vb::DateTime::from_parts(2020, 12, 31))
    return *vb::Currency::parse("9.25");
  return *vb::Currency::parse("3.65");
}

}  // namespace finance::commissions
