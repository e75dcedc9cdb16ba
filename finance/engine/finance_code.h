// A financial code's factors and flags as the movement engine applies them to a title.
#pragma once

#include <string>

namespace finance {

struct FinanceCode {
  std::string desc;
  int nominal = 0, net = 0, surcharge = 0, discount = 0;
  bool settles = false, reverses = false, credit = false;
};

}  // namespace finance
