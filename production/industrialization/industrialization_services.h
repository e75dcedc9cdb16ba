// What the industrialization item dialog asks of the installations' own routines (custom/),
// installed by the program's start: the last kardex entry cost of a product among the
// movement types an installation lists, in one warehouse or, with an empty key, in any.
#pragma once

#include <functional>
#include <string>

#include "platform/vb/currency.h"

namespace production {

struct IndustrializationServices {
  std::function<vb::Currency(const std::string& product, const std::string& warehouse)>
      last_kardex_cost;
};
IndustrializationServices& industrialization_services();

}  // namespace production
