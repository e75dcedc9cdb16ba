#include "core/application_services.h"

#include "platform/vb/application_context.h"

namespace core {
namespace {

// The services registered, in the application context: they outlive a session.
struct Registered {
  MainWindowServices* main_window = nullptr;
  SecurityServices* security = nullptr;
};

Registered& registered() { return Application().State<Registered>(); }

}  // namespace

MainWindowServices* main_window() { return registered().main_window; }
void register_main_window(MainWindowServices* services) { registered().main_window = services; }
SecurityServices* security() { return registered().security; }
void register_security(SecurityServices* services) { registered().security = services; }

}  // namespace core
