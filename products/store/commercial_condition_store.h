// A product's commercial conditions (Produto_Condicao_Comercial: per number of instalments,
// the greatest discounts at two levels) and its smallest instalment (prod_parcela_minima).
// Each change of several products is one transaction that locks their rows in key order; a
// group's first change replaces their conditions in the same transaction, so a failure leaves
// every product with the conditions it had.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace products::conditions {

struct Condition {
  vb::Currency instalments, discount_1, discount_2;
};

// The product's conditions by number of instalments, and its smallest instalment.
std::vector<Condition> list(db::Connection& conn, const std::string& product);
vb::Currency minimum_instalment(db::Connection& conn, const std::string& product);

struct Header {
  std::string code, description;
};
Header product_header(db::Connection& conn, const std::string& product);

// With `replace_all`, every condition of the products goes first and their smallest
// instalment becomes 0.
void add(db::Connection& conn, const std::vector<std::string>& products, const Condition& c,
         bool replace_all);
void remove(db::Connection& conn, const std::vector<std::string>& products,
            const vb::Currency& instalments, bool replace_all);
void set_minimum_instalment(db::Connection& conn, const std::vector<std::string>& products,
                            const vb::Currency& minimum);

}  // namespace products::conditions
