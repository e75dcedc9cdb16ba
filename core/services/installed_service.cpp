#include "core/services/installed_service.h"

#include <string>

#include "platform/vb/error.h"

namespace core {

void installed_service_missing(const char* what, const char* reason, const char* source) {
  throw vb::RuntimeError(vb::kInvalidProcedureCall,
                         std::string(what) + " não está disponível: " + reason + ".", source);
}

}  // namespace core
