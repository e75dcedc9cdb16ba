// The payables that are tax collection documents (a state document or a GNRE): the list the
// picker shows and the link to an outgoing fiscal document.
#pragma once

#include <string>

#include "platform/db/recordset.h"

namespace forms::search {

// The free tax collection payables: type, state, document, due date, value and key, by due date.
db::Recordset free_tax_documents();

// The tax collection payables linked to the outgoing document `fiou_pkey`, in the same columns.
db::Recordset tax_documents_of(const std::string& fiou_pkey);

// Links the payable to the outgoing document unless it is already linked; true when this call
// linked it.
bool link_tax_document(const std::string& topa_pkey, const std::string& fiou_pkey);
// Unlinks the payable from the outgoing document it is linked to; true when it was linked to
// that document.
bool unlink_tax_document(const std::string& topa_pkey, const std::string& fiou_pkey);

}  // namespace forms::search
