#include "purchasing/inbound/inbound_services.h"

#include "core/session/session_context.h"

namespace purchasing::inbound {

InboundServices& inbound_services() { return Session().State<InboundServices>(); }

}  // namespace purchasing::inbound
