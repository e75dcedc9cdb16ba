/*
 * Returns the session's own set by reference, so callers share what was installed.
 */
#include "analytics/sales/sales_centre_services.h"

#include "core/session/session_context.h"

namespace analytics::sales_centre {

SalesCentreServices& sales_centre_services() { return Session().State<SalesCentreServices>(); }

}  // namespace analytics::sales_centre
