// The database of the inventory lists bench, shared by its case files: created and filled on
// the first call, and the session's connection from then on.
#pragma once

#include "platform/db/connection.h"

namespace inventory_lists_bench {
const db::ConnectionParams& database();
}  // namespace inventory_lists_bench
