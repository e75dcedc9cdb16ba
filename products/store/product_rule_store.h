// Single statements of the product's business rules: the transparency-law rate of an NCM
// written to a product, the tinted colour's cost and price from its formula, whether a
// product's unit takes whole quantities only, and the price list criteria. Every key and value is a
// parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace products {

// The NCM's transparency-law rate (federal national or imported, plus state and municipal, cut
// to cents) is written to the product when there is one above zero.
void write_transparency_rate(db::Connection& conn, const std::string& product_key,
                             const std::string& ncm, bool national);

// The products of the technical sheet get the sum of its items' prices and costs (three
// decimals, cut).
void roll_up_tinted_colour(db::Connection& conn, const std::string& sheet_key);

// Whether the unit of the first product with the code takes whole quantities only; false for an
// unknown code.
bool whole_quantities_only(db::Connection& conn, const std::string& code);

// The product's line (`prod_lnprd_id`): 0 when it has none or the product is unknown.
long product_line(db::Connection& conn, const std::string& product_key);
// Gives the product the line.
void set_product_line(db::Connection& conn, const std::string& product_key, long line);
// The product lines as a choice lists them: id and name, by name.
struct ProductLineChoice {
  long id = 0;
  std::string name;
};
std::vector<ProductLineChoice> product_line_choices(db::Connection& conn);

// The price list a criterion gives a customer of `state` (inside or outside the branch's state,
// ICMS payer or final consumer) at the branch; of several, the one of highest key, so the
// answer never depends on the order the server reads them in.
struct PriceListCriterion {
  int list = 0;
  bool mandatory = false;
};
std::optional<PriceListCriterion> price_list_criterion(db::Connection& conn,
                                                       const std::string& state, bool branch_state,
                                                       bool final_consumer,
                                                       const std::string& branch);

}  // namespace products
