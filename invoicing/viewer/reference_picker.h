// The choice of a document that the viewer's document refers to: an own outgoing note, an
// inbound note of another issuer, or an access key typed by hand. The dialog that offers the
// choice belongs to the manual document dialogs, which install it at the program's start.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace invoicing::viewer {

struct ReferencedDocument {
  std::string fiou_pkey;   // an own outgoing note, or empty
  std::string fiin_pkey;   // an inbound note, or empty
  std::string access_key;  // typed by hand, when neither key is set
};

// Shows the choice modally; none when the user chose nothing.
using ReferencePicker = std::function<std::optional<ReferencedDocument>()>;

void set_reference_picker(ReferencePicker picker);
const ReferencePicker& reference_picker();
ReferencePicker& reference_picker_slot();  // the hook itself, for the program's hook registry

}  // namespace invoicing::viewer
