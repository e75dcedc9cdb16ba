/*
 * Runs the read-only product, activity and price queries of the extinguisher grade dialog on the
 * connection the caller passes in. Product rows of both the search and the key lookup go through
 * read_products, which needs the two SELECTs to keep one column order, and prices pass through
 * cents on the way out. Nothing is kept between calls, so they may come in any order.
 */
#include "services/extinguishers/extin_grade_store.h"

#include "core/data/recordset_fields.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace services::extinguishers {

namespace {

vb::Currency cents(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return {};
  return vb::truncate_to(vb::CCur(v), 2);
}

std::vector<GradeProduct> read_products(db::Recordset rs) {
  std::vector<GradeProduct> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2),
                   cents(rs.Fields(3).Value())});
  return out;
}

}  // namespace

// An empty code gives the pattern '%', which accepts any code that is not null. prod_pkey ends the
// sort so that products sharing a description keep one order from page to page.
ProductPage search_products(db::Connection& c, const std::string& code,
                            const std::string& description, long offset, long limit) {
  // One row beyond the page tells whether another page follows.
  ProductPage page{
      read_products(c.open("SELECT prod_pkey, btrim(prod_bar__code::text), prod_desc,"
                           " prod_sell_price FROM Product WHERE prod_bar__code::text LIKE $1 || '%'"
                           " AND prod_bar__code::text NOT ILIKE '%-CARGA'"
                           " AND prod_bar__code::text NOT ILIKE '%-SRV-%'"
                           " AND prod_desc::text ILIKE '%' || $2 || '%'"
                           " ORDER BY prod_desc, prod_pkey OFFSET $3 LIMIT $4",
                           {db::Value(vb::Trim(code)), db::Value(description), db::Value(offset),
                            db::Value(limit + 1)})),
      false};
  // With limit 20 the query asks for 21 rows: if 21 come, the last is dropped and more is set; 20
  // or fewer mean the end.
  if (static_cast<long>(page.products.size()) > limit) {
    page.products.pop_back();
    page.more = true;
  }
  return page;
}

std::vector<Activity> grade_activities(db::Connection& c) {
  std::vector<Activity> out;
  for (db::Recordset rs = c.open(
           "SELECT oper_pkey, btrim(COALESCE(oper_desc::text, '')) FROM Operations_And_Activities"
           " WHERE oper_servico_prod_fkey IS NOT NULL OR oper_os_extin_gera_produto = 1"
           " ORDER BY oper_classification, oper_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}

std::vector<GradeProduct> products_of(db::Connection& c, const std::string& first,
                                      const std::string& second) {
  // A blank key turns into NULL, and prod_pkey = NULL is never true, so that side matches nothing.
  const auto key = [](const std::string& k) {
    return vb::Trim(k).empty() ? db::Value() : db::Value(vb::Trim(k));
  };
  return read_products(c.open(
      "SELECT prod_pkey, btrim(prod_bar__code::text), prod_desc, prod_sell_price FROM Product"
      " WHERE prod_pkey = $1 OR prod_pkey = $2 ORDER BY prod_desc, prod_pkey",
      {key(first), key(second)}));
}

vb::Currency contract_price(db::Connection& c, const std::string& customer,
                            const std::string& product) {
  if (customer.empty()) return {};
  db::Recordset rs = c.open(
      "SELECT cupr_pric FROM Customer_Price WHERE cupr_prod_fkey = $1 AND cupr_cust_fkey = $2"
      " ORDER BY cupr_pric DESC LIMIT 1",
      {db::Value(product), db::Value(customer)});
  return rs.EOF_() ? vb::Currency{} : cents(rs.Fields(0).Value());
}

}  // namespace services::extinguishers
