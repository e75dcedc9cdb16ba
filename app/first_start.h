// What a new database gets at the program's first start, beside its first administrator: the
// rows every first sale and purchase needs and no register of the program would otherwise
// give: the main warehouse, the financial codes with the settings that name them, and the
// cash-flow accounts with their settings. Each stays visible and changeable in its register.
#pragma once

#include "platform/db/connection.h"

namespace app {

// Writes, in one transaction, each seed whose table is still empty.
void seed_first_start(db::Connection& conn);

}  // namespace app
