#include <cstdlib>

#include "tools/companion_sim/sim.h"

namespace companion {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

HandlerTable subject_table() {
  HandlerTable t;
  add_register_subjects(t);
  add_nfe_subjects(t);
  add_event_subjects(t);
  add_xml_import_subjects(t);
  add_banking_subjects(t);
  return t;
}

}  // namespace companion
