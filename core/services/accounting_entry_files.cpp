#include "core/services/accounting_entry_files.h"

#include "core/session/session_context.h"

namespace core {

AccountingEntryFiles& accounting_entry_files() { return Session().State<AccountingEntryFiles>(); }

}  // namespace core
