// The list of positions (stages) a sales order can be in (`QIX_Posicao_Pedidos`), read by the
// position picker; the rows are kept outside the system's forms.
#pragma once

#include <string>
#include <vector>

namespace registers {

struct OrderPosition {
  std::string id;  // `poped_id` as text
  std::string code;
  std::string description;
};

// Every position by description (then id, so that equal descriptions keep one order).
std::vector<OrderPosition> load_order_positions();

}  // namespace registers
