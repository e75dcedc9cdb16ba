// The routing-sheet rules of one installation (the database or customisation "RUVO"): the
// assembly minutes its stage operations add to a manufacturing route's step, and the
// distribution of the pending materials over the sheet's picking, body, accessory and
// remainder operations after activities are added.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "production/routings/routing_sequence_store.h"

namespace production::routing_ruvo {

// Whether the session runs in that installation: by its customisation id, or by the name of
// the database chosen at login.
bool by_customisation();
bool by_database();

// The order's assembly minutes of the stage `operation` stands for (0 for any other operation):
// the stage's minutes per unit of each component line times its structure quantity, cut to
// two decimals.
double assembly_minutes(db::Connection& conn, const std::string& pror,
                        const std::string& operation);

// Gives each distributing operation of the sheet its pending materials, in one transaction:
// the picking operations first, then the body, the accessory and the remainder operation, each
// taking what its rule selects of what is still pending.
void distribute_materials(db::Connection& conn, const routing_sequence::Scope& scope);

}  // namespace production::routing_ruvo
