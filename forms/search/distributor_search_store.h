// The distributor search's reads: the distributor types for the type filter and the grid's
// statement of the distributors that match the request. The typed text and the filter values
// are parameters; the column comes from the program's own list of search modes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace forms::search::distributor {

struct DistributorSearchRequest {
  std::string column;                 // the search mode's column; "" for dist_desc
  std::string typed;                  // the search box's text, as typed
  std::optional<std::string> status;  // dist_status to match; none for any
  std::optional<std::string> type;    // dist_dity_fkey to match; none for any
  int person = -1;                    // dist_is___ente to match (0 or 1); -1 for any
};

// dity_pkey and dity_desc of every distributor type, by description.
db::Recordset load_distributor_types();

// The statement, with its parameters in `params` (the pattern first).
std::string distributor_search_statement(const DistributorSearchRequest& request,
                                         std::vector<db::Value>& params);

}  // namespace forms::search::distributor
