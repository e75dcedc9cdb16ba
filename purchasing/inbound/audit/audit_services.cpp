/*
 * Gives the session's own AuditServices by reference, so hooks assigned through it persist.
 */
#include "purchasing/inbound/audit/audit_services.h"

#include "core/session/session_context.h"

namespace purchasing::audit {

AuditServices& audit_services() { return Session().State<AuditServices>(); }

}  // namespace purchasing::audit
