/*
 * Gives access to the IndustrializationServices kept as session state, where starting_unit_cost
 * looks for the installed cost routine.
 */
#include "production/industrialization/industrialization_services.h"

#include "core/session/session_context.h"

namespace production {

IndustrializationServices& industrialization_services() {
  return Session().State<IndustrializationServices>();
}

}  // namespace production
