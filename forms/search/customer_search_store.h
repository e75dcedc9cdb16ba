// The customer search's statement: the grid's columns for every customer that matches the
// request. The typed text and the filter values are parameters; the column expression comes
// from the program's own list of search modes and the extra condition from the calling
// program, never from what a user typed.
#pragma once

#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace forms::search {

struct CustomerSearchRequest {
  std::string column = "cust_desc";  // the search mode's column, or "VEICULO"
  bool anywhere = false;             // the text may match anywhere, not only at the start
  std::string typed;                 // the search box's text, as typed
  std::string status;                // cust_status to match; "" for any
  std::string type;                  // cust_cuty_fkey to match; "" for any
  int person = -1;                   // cust_is___ente to match (0 or 1); -1 for any
  std::string extra;                 // the caller's condition, beginning with "AND"
};

inline constexpr const char* kVehicleMode = "VEICULO";

// The statement, with its parameters in `params` (the pattern first).
std::string customer_search_statement(const CustomerSearchRequest& request,
                                      std::vector<db::Value>& params);

// cuty_pkey and cuty_desc of every customer type, by description.
db::Recordset load_customer_types();

// The customer's memo, trimmed; "" when there is none or the read fails.
std::string customer_memo(const std::string& cust_pkey);
// The customer's street, number and neighbourhood as one line, trimmed; "" when there is none
// or the read fails.
std::string customer_address_line(const std::string& cust_pkey);

}  // namespace forms::search
