// The two due dates of one receivable (Account_ToReceive): the one printed on the
// note, and the current one that extensions move. Nothing else of the title is read or written.
#pragma once

#include <optional>
#include <string>

#include "platform/vb/datetime.h"

namespace invoicing::subforms {

struct DueDates {
  std::optional<vb::DateTime> original, current;
};

// Both dates of the receivable; both empty when it does not exist or they are NULL.
DueDates due_dates(const std::string& tore_pkey);
// Writes both dates as given; no check between them.
void set_due_dates(const std::string& tore_pkey, const DueDates& dates);

}  // namespace invoicing::subforms
