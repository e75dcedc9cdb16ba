// What the invoicing area installs for the fiscal audit, held by the session and empty until
// installed: the search for a note to reference (the company's own outgoing note or another
// issuer's inbound one), whose dialog belongs to the manual fiscal document.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace purchasing::audit {

struct ReferencePick {
  std::string fiou_pkey;  // the own outgoing note chosen, or empty
  std::string fiin_pkey;  // the other issuer's note chosen, or empty
};

struct AuditServices {
  // Shows the search modally; none when the user closed it without confirming.
  std::function<std::optional<ReferencePick>()> find_reference;
};

AuditServices& audit_services();

}  // namespace purchasing::audit
