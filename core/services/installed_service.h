// What the services an area installs for the areas built below it have in common: a call to
// one that is not installed raises vb::RuntimeError kInvalidProcedureCall, before anything is
// read or written, saying in Portuguese what is not available and why.
#pragma once

namespace core {

// Raises "`what` não está disponível: `reason`." from `source`.
[[noreturn]] void installed_service_missing(const char* what, const char* reason,
                                            const char* source);

// The service, or that error when it is not installed.
template <class F>
const F& require_installed(const F& service, const char* what, const char* reason,
                           const char* source) {
  if (!service) installed_service_missing(what, reason, source);
  return service;
}

}  // namespace core
