/*
 * Ranks customers by billing with one query, then classes them in a second pass in memory.
 * rank_customers returns the rows from the highest billing down, and classify depends on that
 * order: it walks the vector from its end, so rows sorted another way get other classes. classify
 * writes its results into the rows it is given and returns the total they were measured against.
 */
#include "analytics/abc/abc_ranking.h"

#include "core/data/recordset_fields.h"

namespace analytics::abc {

std::vector<RankedCustomer> rank_customers(db::Connection& conn, std::optional<vb::DateTime> first,
                                           std::optional<vb::DateTime> last) {
  db::Value from = db::Value::null(), to = db::Value::null();
  // Without a first date both bounds stay null, which the query takes as no date limit, and last
  // is ignored. The upper bound is exclusive: a last day of 31 March gives 1 April, so the whole
  // 31st counts.
  if (first) {
    from = db::Value(first->date_part());
    to = db::Value(vb::DateTime::from_day_number(last.value_or(*first).day_number() + 1));
  }
  db::Recordset rs = conn.open(
      "WITH billed AS (SELECT fiou_cust_fkey AS k, SUM(fiou_valu) AS v FROM Fiscal_Document_Out"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
      " WHERE ($1::timestamp IS NULL OR (fiou_date >= $1::timestamp AND fiou_date < $2::timestamp))"
      " AND fiou_stat = '4' AND moty_venda = 1 GROUP BY fiou_cust_fkey)"
      " SELECT cust_pkey::text, COALESCE(cust_code, '')::text, COALESCE(cust_alia, '')::text,"
      " COALESCE(b.v, 0)::numeric(19,4) FROM Customer LEFT JOIN billed b ON b.k = cust_pkey"
      " ORDER BY 4 DESC, cust_pkey",
      {from, to});
  std::vector<RankedCustomer> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    RankedCustomer r;
    r.key = core::trimmed(rs, 0);
    r.code = rs.Fields(1).Value().text_or_empty();
    r.alias = rs.Fields(2).Value().text_or_empty();
    r.billing = rs.Fields(3).Value().to_currency();
    out.push_back(std::move(r));
  }
  return out;
}

vb::Currency classify(std::vector<RankedCustomer>& rows) {
  vb::Currency total;
  for (const RankedCustomer& r : rows) total += r.billing;
  const vb::Currency c_limit = total * vb::Currency::from_double(0.1);
  const vb::Currency b_limit = total * vb::Currency::from_double(0.2);
  const vb::Currency a_amount = total * vb::Currency::from_double(0.8);
  const vb::Currency hundred = vb::Currency::from_units(100);
  vb::Currency running;
  // Billings of 70, 15, 10 and 5 make running sums of 5 (C), 15 (B), 30 and 100 (A). The tests are
  // strict, so a sum of exactly 10 % is already B.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    running += it->billing;
    it->share = total > vb::Currency{} ? running * hundred / total : vb::Currency{};
    it->abc = "?";
    it->band = {};
    if (total <= vb::Currency{} || running < vb::Currency{}) continue;
    if (running < c_limit) {
      it->abc = "C";
      it->band = c_limit;
    } else if (running < b_limit) {
      it->abc = "B";
      it->band = b_limit;
    } else {
      it->abc = "A";
      it->band = a_amount;
    }
  }
  return total;
}

}  // namespace analytics::abc
