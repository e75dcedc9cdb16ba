#include "core/services/application_services.h"

#include "platform/vb/application_context.h"

namespace core {
namespace {

// The service registered, in the application context: it outlives a session.
struct Registered {
  SecurityServices* security = nullptr;
};

Registered& registered() { return Application().State<Registered>(); }

}  // namespace

SecurityServices* security() { return registered().security; }
void register_security(SecurityServices* services) { registered().security = services; }

}  // namespace core
