#include "invoicing/run/run_dialogs.h"

#include "core/session/session_context.h"

namespace invoicing {

RunDialogs& run_dialogs() { return Session().State<RunDialogs>(); }

}  // namespace invoicing
