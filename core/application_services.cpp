#include "core/application_services.h"

namespace core {
namespace {
MainWindowServices* g_main_window = nullptr;
SecurityServices* g_security = nullptr;
}  // namespace

MainWindowServices* main_window() { return g_main_window; }
void register_main_window(MainWindowServices* services) { g_main_window = services; }
SecurityServices* security() { return g_security; }
void register_security(SecurityServices* services) { g_security = services; }

}  // namespace core
