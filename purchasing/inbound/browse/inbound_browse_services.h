// What the areas built above purchasing install for the inbound documents browse, held by the
// session and empty until installed: the certificates form on one document (and, from the
// analytic view, one product code), or unfilled for an empty key, shown modally; and the
// outgoing document that references the items marked in the analytic view, prepared in the
// manual document form, which stays open when it returns.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace purchasing::inbound::browse {

// An item marked in the analytic view: its key and the code, description and unit it shows.
struct MarkedInboundItem {
  std::string fiit_pkey, code, description, unit;
};

struct InboundBrowseServices {
  std::function<void(const std::string& fiin_pkey, const std::string& product_code)> certificates;
  std::function<void(const std::vector<MarkedInboundItem>& items)> referenced_document;
  // A new quality report raised on the document, shown modally.
  std::function<void(const std::string& fiin_pkey)> quality_report;
  // The lots received with the document, their movements dated at its entry (the date field
  // locked), in the lot entry form shown modally.
  std::function<void(const std::string& fiin_pkey, std::optional<vb::DateTime> entry)> inbound_lots;
};

InboundBrowseServices& inbound_browse_services();

}  // namespace purchasing::inbound::browse
