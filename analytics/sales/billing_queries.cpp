/*
 * Supplies the pieces billing statements and grids are put together from: a WHERE clause, the unit
 * that groups dates, and the texts of periods and amounts. The filter's values go through the
 * caller's SqlParams and the text that comes back is spliced into the clause, so one SqlParams has
 * to serve the whole statement.
 */
#include "analytics/sales/billing_queries.h"

#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre::billing {

bool from_items(const BillingFilter& f) { return !f.family.empty() || !f.product.empty(); }

std::string conditions(SqlParams& q, const BillingFilter& f, const std::string& document_seller) {
  std::string w = " WHERE fiou_date IS NOT NULL";
  // An end without a start is ignored; a start without an end covers that one day: 3 March alone
  // runs from 3 March up to, but not including, 4 March.
  if (f.start)
    w += " AND fiou_date >= " + q.next(db::Value(f.start->date_part())) +
         "::timestamp AND fiou_date < " + q.next(db::Value(f.end.value_or(*f.start).date_part())) +
         "::timestamp + interval '1 day'";
  if (!f.seller.empty())
    w += std::string(f.customer_seller ? " AND cust_sell_fkey = " : " AND fiou_sell_fkey = ") +
         q.next(db::Value(f.seller));
  if (!vb::Trim(document_seller).empty())
    w += " AND fiou_sell_fkey = " + q.next(db::Value(vb::Trim(document_seller)));
  if (!f.customers.empty()) w += " AND fiou_cust_fkey = " + q.any_of(f.customers);
  // The family and product columns exist only in the joins of kItems; from_items is true in
  // exactly these two cases.
  if (!f.family.empty()) w += " AND prod_fal3_fkey = " + q.next(db::Value(f.family));
  if (!f.product.empty()) w += " AND fiot_prod_fkey = " + q.next(db::Value(f.product));
  return w;
}

std::string unit_of(SqlParams& q, PeriodLayout layout) {
  return q.next(db::Value(layout == PeriodLayout::Year    ? "year"
                          : layout == PeriodLayout::Month ? "month"
                                                          : "day"));
}

std::string label_of(PeriodLayout layout, const vb::DateTime& period) {
  const char* mask = layout == PeriodLayout::Year    ? "yyyy"
                     : layout == PeriodLayout::Month ? "mm/yyyy"
                                                     : "dd/mm/yyyy";
  return vb::Format(db::Value(period), mask);
}

vb::Currency money(const db::Recordset& rs, const char* column) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() ? vb::Currency() : v.to_currency();
}

// The raw value counts ten-thousandths: 12.3478 is 123478, becomes 123400 and reads 12.34; a
// negative amount is cut towards zero.
vb::Currency cut2(vb::Currency v) { return vb::Currency::from_raw(v.raw() / 100 * 100); }

std::string currency(vb::Currency v) { return vb::Format(db::Value(v), "Currency"); }
std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }
std::string percent(vb::Currency v) { return standard(v) + " %"; }

}  // namespace analytics::sales_centre::billing
