// The supplier search dialog's statements on Distributor and Distributor_Type: the types for
// the type filter and the grid's statement for a request (the typed text and filter values as
// parameters). The dialog reaches them through forms/search/party_search_services.h, which
// install_party_services fills.
#pragma once

#include <string>
#include <vector>

#include "forms/search/party_search_services.h"

namespace registers::supplier_search {

// dity_pkey and dity_desc of every distributor type, by description.
db::Recordset types();
// The statement, with its parameters in `params` (the pattern first).
std::string statement(const forms::search::distributor::DistributorSearchRequest& request,
                      std::vector<db::Value>& params);

}  // namespace registers::supplier_search
