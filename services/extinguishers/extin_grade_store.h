// What the extinguisher grade dialog reads: the products a grade may start from (none of the
// recharge or service products grades make), the activities that make grade products, the
// products a grade gave, and a customer's contract price. Values go in as parameters.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace services::extinguishers {

struct GradeProduct {
  std::string key, code, description;
  vb::Currency price;  // the sale price, cut to cents
};
struct Activity {
  std::string key, description;
};

// Products whose code begins with `code` (trimmed) and whose description holds `description`
// (as typed; "%" and "_" keep their pattern meaning), leaving out recharge ("-CARGA") and
// service ("-SRV-") products: one page of at most `limit` by description from `offset` on,
// with whether more follow.
struct ProductPage {
  std::vector<GradeProduct> products;
  bool more = false;
};
ProductPage search_products(db::Connection& c, const std::string& code,
                            const std::string& description, long offset, long limit);
// The activities that bill a service product or make extinguisher products, by classification.
std::vector<Activity> grade_activities(db::Connection& c);
// The products of the two keys given (an empty one is none), by description.
std::vector<GradeProduct> products_of(db::Connection& c, const std::string& first,
                                      const std::string& second);
// The customer's contract price of the product, cut to cents; 0 when there is none.
vb::Currency contract_price(db::Connection& c, const std::string& customer,
                            const std::string& product);

}  // namespace services::extinguishers
