/*
 * Hands out the session's own instance, so callbacks installed through this reference are those
 * callers find.
 */
#include "purchasing/inbound/browse/inbound_browse_services.h"

#include "core/session/session_context.h"

namespace purchasing::inbound::browse {

InboundBrowseServices& inbound_browse_services() {
  return Session().State<InboundBrowseServices>();
}

}  // namespace purchasing::inbound::browse
