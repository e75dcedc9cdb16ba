// The work tables of the sales-order reports that are filled just before they print: the
// order positions with each invoice's receivable figures, and the split of orders between
// their two sellers. Each rebuild is one transaction and keeps the rows of one workstation
// (positions) or one session (shares) apart from the others'.
#pragma once

#include <string>

#include "forms/reports/report_selection_formula.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace analytics::report_selection {

// Replaces the workstation's position rows: one per order the condition selects and invoice
// linked to it (one with no invoice figures for an order without invoice), with the
// invoice's pending receivable amount and last settlement date; with `only_pending` the
// invoiced rows with nothing pending are left out. Then the installments of the orders listed.
// The condition is on `Sell_Order` columns, its values bound. Returns the rows written.
long Gerar_Posicao_Pedidos(db::Connection& conn, bool only_pending, const SqlCondition& filter,
                           const std::string& workstation);

// Replaces the session's seller shares of the orders registered from `first` to `last`
// (whole days), and drops the shares of sessions that logged on a day or more ago. A share
// goes in when its percentage is above 0 and its seller is the employee of a user login.
void Gerar_Vendas_Proporcional(db::Connection& conn, const vb::DateTime& first,
                               const vb::DateTime& last, const std::string& session);

// The condition of the position reports: the rows of this workstation.
std::string position_workstation_formula(const std::string& workstation);

}  // namespace analytics::report_selection
