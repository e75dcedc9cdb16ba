// What the entries by confection and by assembly share on their forms: the movement types their
// settings name, the checks and the confirmation before posting, the posting's request and the
// message of its outcome.
#pragma once

#include <string>

#include "platform/ui/label.h"
#include "production/confection/confection_entry_store.h"

namespace production::confection {

// The captions of the two movement types: code and name of the entry's and of the exit's.
struct EntryTypeCaptions {
  ui::Label& entry_code;
  ui::Label& entry_desc;
  ui::Label& exit_code;
  ui::Label& exit_desc;
};

// How an entry form names what it makes.
struct EntryWords {
  const char* made;  // "Confeccionado", "Montado"
  const char* noun;  // "confecção", "montagem"
  const char* done;  // the message of a posted entry
  // Whether a base product goes out apart from the inputs, with messages of its own.
  bool base_product;
};

// Shows the movement types the two settings name; false, with the captions emptied and the user
// told, when either is not a registered type of its direction.
bool show_entry_types(const EntryTypeCaptions& c, const char* entry_setting,
                      const char* exit_setting, const EntryWords& w);

// The checks before posting once a product and a quantity are given: both movement types, the
// user's right on `form` and the confirmation; false when the entry must not go on.
bool entry_confirmed(const EntryTypeCaptions& c, const char* form, const EntryWords& w);

// The request of an entry of the form's fields.
EntryRequest entry_request(const EntryTypeCaptions& c, const std::string& product, double quantity,
                           const std::string& document, const char* form);

// Posts the entry under the busy pointer.
EntryResult post_entry_busy(const EntryComposition& composition, const EntryRequest& request);

// Tells how a posting ended; true when it was posted.
bool report_entry(EntryOutcome outcome, const EntryWords& w);

}  // namespace production::confection
