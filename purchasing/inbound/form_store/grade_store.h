// The reads of the grade split: the children of a grade parent and the values an item of one
// child takes.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace purchasing::inbound::form_store {

struct GradeChild {
  std::string codigo, descricao, unidade, prod_pkey;
  vb::Currency preco;  // the price of the list asked for
};

// The children (prod_type '2') of the grade parent, by code; the price of list 2 to 10, or the
// sale price for any other list.
std::vector<GradeChild> grade_children(const std::string& parent_pkey, int price_list);
// Whether the product is a grade parent (it carries a grade).
bool is_grade_parent(const std::string& prod_pkey);

struct GradeChildValues {
  std::string codigo, descricao, ncm;
  vb::Currency custo;  // prod_buy__pric
};
GradeChildValues grade_child_values(const std::string& prod_pkey);

}  // namespace purchasing::inbound::form_store
