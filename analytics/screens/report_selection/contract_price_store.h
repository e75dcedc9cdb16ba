// The work table of the contract-price reports, `Rel_Contract_Price`: one row per contract
// price of a product for a customer, with the customer's own reference and description of the
// product. Each session keeps its own rows, so that two workstations printing at once do not
// replace each other's; a rebuild is one transaction.
#pragma once

#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace analytics::report_selection {

// Replaces the session's rows (and drops those of sessions that logged on a day or more ago)
// with the contract prices of the customers given, or of every customer when none is.
void Gerar_Preco_Contrato(db::Connection& conn, const std::vector<std::string>& customers,
                          const std::string& session);

// The condition of the contract-price reports that keeps them to the session's rows.
std::string contract_price_session_formula(const std::string& session);

}  // namespace analytics::report_selection
