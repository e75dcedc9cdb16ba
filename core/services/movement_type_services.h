// The movement type register's lists for the areas built below it (the settings pages): the
// program installs them in the session with its start services
// (registers::install_movement_type_services). Calling one that is not installed raises
// vb::RuntimeError.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace core {

// A movement type as a list offers it.
struct MovementTypeEntry {
  std::string key;          // moty_pkey, trimmed
  std::string code;         // moty_code
  std::string description;  // moty_desc, trimmed
};

struct MovementTypeServices {
  // The types inbound documents may use, by code.
  std::function<std::vector<MovementTypeEntry>()> inbound_types;
};

// The session's services (empty members until the registers install them).
MovementTypeServices& movement_type_services();

// Raises vb::RuntimeError kInvalidProcedureCall saying in Portuguese that `what` is not
// available because the registers have not installed it.
[[noreturn]] void movement_type_service_missing(const char* what);

// The service, or that error when it is not installed.
template <class F>
const F& require_movement_type_service(const F& service, const char* what) {
  if (!service) movement_type_service_missing(what);
  return service;
}

}  // namespace core
