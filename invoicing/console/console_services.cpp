#include "invoicing/console/console_services.h"

#include "core/session/session_context.h"

namespace invoicing::console {

ConsoleServices& console_services() { return Session().State<ConsoleServices>(); }

}  // namespace invoicing::console
