// The work tables of the two pending-return reports of the outgoing invoice report form: goods
// shipped to come back (fabric, demonstrations) with the quantity still out. Each rebuild
// replaces the whole table in one transaction under a table lock, so a failure leaves the last
// content and two workstations rebuilding at once never double the rows; the content is the
// same for everybody, and a warehouse choice narrows the report's selection, never the rows
// other workstations read.
#pragma once

#include <string>

namespace db {
class Connection;
}

namespace analytics::invoicing_reports {

// The fabric movement types ("01" and the movement code).
inline constexpr const char* kFabricShipments[] = {"010068", "010069"};

// Rebuilds `Report_Tecidos_Pendente`: one row per item of an outbound fabric shipment whose
// quantity is above what the items of documents not cancelled that name it as the shipment
// they return brought back; the warehouse is the one of the item's stock movement (NULL for an
// item without one). Returns the rows written.
long Gerar_Report_Tecidos_Pendente(db::Connection& conn);

// Rebuilds `Report_Demonstracao_Pendente` through its owner's fill.
void rebuild_pending_demonstrations();

// The selection of the demonstrations report narrowed to one warehouse: the rows of that
// warehouse and those of items without a stock movement.
std::string demonstration_warehouse_formula(const std::string& warehouse);

}  // namespace analytics::invoicing_reports
