// What the invoice console opens of the areas built after it: the CRM event form on a document
// (or a free event) and the lot entry form on a document's items. The CRM and the lot entry
// form install their openers at the program's start.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/vb/datetime.h"

namespace invoicing::console {

struct ConsoleServices {
  // The events of an outgoing document beside a new one (the wide layout); an empty key opens
  // one free event (the compact layout). Each call starts from a fresh form.
  std::function<void(const std::string& document_key)> crm_event;
  // The lots of an outgoing document's items, the lot movements dated `issued` (the date field
  // locked), shown modally.
  std::function<void(const std::string& document_key, std::optional<vb::DateTime> issued)>
      document_lots;
};

ConsoleServices& console_services();

}  // namespace invoicing::console
