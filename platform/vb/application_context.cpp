#include "platform/vb/application_context.h"

ApplicationContext& Application() {
  static ApplicationContext* context = new ApplicationContext();  // kept to the process' end
  return *context;
}
