// Cls_Fiin_Buyo: one link of an inbound item to a purchase-order item it receives, with the
// quantity received. An item's links are kept in its grid row in the order added or read.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace purchasing::inbound {

struct Cls_Fiin_Buyo {
  std::string Buyo_Pkey;  // the purchase order
  std::string Buoi_Pkey;  // the purchase-order item
  vb::Currency buoi_qty;  // the quantity of the order item this inbound item receives
};

using Fiin_Buyo_Links = std::vector<Cls_Fiin_Buyo>;

}  // namespace purchasing::inbound
