// What the customer and supplier search dialogs ask of the registers, which are built above the
// search forms and own the tables: the grid's statement for a request, the types for the type
// filter and the customer's memo and address line. The program installs them in the session
// with its start services (registers::install_party_services); each function below raises
// vb::RuntimeError, before anything is read, when they are not installed. The typed text and the
// filter values enter the statement as parameters; the column comes from the dialog's own list
// of search modes and the extra condition from the calling program, never from what a user
// typed.
#pragma once

#include <functional>
#include <optional>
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

namespace distributor {

struct DistributorSearchRequest {
  std::string column;                 // the search mode's column; "" for dist_desc
  std::string typed;                  // the search box's text, as typed
  std::optional<std::string> status;  // dist_status to match; none for any
  std::optional<std::string> type;    // dist_dity_fkey to match; none for any
  int person = -1;                    // dist_is___ente to match (0 or 1); -1 for any
};

}  // namespace distributor

struct PartySearchServices {
  std::function<std::string(const CustomerSearchRequest&, std::vector<db::Value>&)>
      customer_statement;
  std::function<db::Recordset()> customer_types;
  std::function<std::string(const std::string&)> customer_memo;
  std::function<std::string(const std::string&)> customer_address_line;
  std::function<std::string(const distributor::DistributorSearchRequest&, std::vector<db::Value>&)>
      distributor_statement;
  std::function<db::Recordset()> distributor_types;
};

// The session's services (empty members until the registers install them).
PartySearchServices& party_search_services();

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

namespace distributor {

// dity_pkey and dity_desc of every distributor type, by description.
db::Recordset load_distributor_types();
// The statement, with its parameters in `params` (the pattern first).
std::string distributor_search_statement(const DistributorSearchRequest& request,
                                         std::vector<db::Value>& params);

}  // namespace distributor

}  // namespace forms::search
