// What the areas built above purchasing install for the inbound documents browse, held by the
// session and empty until installed: the certificates form on one document (and, from the
// analytic view, one product code), or unfilled for an empty key. It shows the form modally
// and returns when it closes.
#pragma once

#include <functional>
#include <string>

namespace purchasing::inbound::browse {

struct InboundBrowseServices {
  std::function<void(const std::string& fiin_pkey, const std::string& product_code)> certificates;
};

InboundBrowseServices& inbound_browse_services();

}  // namespace purchasing::inbound::browse
