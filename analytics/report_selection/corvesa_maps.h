// The two maps of the pallet-firm installations. The daily map: per active product, the
// production, loss, production difference and sales of a period and of its month before it,
// and the stock balance of the main warehouse at the end of the day before the period. The
// sales map: per sales-order item of the month up to the period's end, the part sold with a
// fiscal document (held by the installation's sister database under the same keys) and the
// part sold without one. Each run replaces the session's rows in one transaction.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace analytics::report_selection {

// The installations that have the two maps, by the upper-cased database name.
bool pallet_firm(const std::string& database_upper);

// Fills `Report_Corvesa_Diario` for the period; `progress` (may be empty) is told each
// product's position and the count. Returns the rows written.
long Gerar_Mapa_Diario_Mod2(db::Connection& conn, const vb::DateTime& start,
                            const vb::DateTime& end, const std::string& session,
                            const std::function<void(long, long)>& progress = {});

// The sister database of the installation's database `database`: its name followed by "_BB"
// ("_bb" for a name in lower case).
std::string sister_database(const std::string& database);

// Fills `Report_Corvesa_Vendas` from the first day of the month of `start` to `end`, reading
// the sister database through `sister`. Returns the rows written.
long Gerar_Mapa_Vendas(db::Connection& conn, db::Connection& sister, const vb::DateTime& start,
                       const vb::DateTime& end, const std::string& session);

// The opening figures of the sales map: the session's rows of the orders registered in the
// month of `start` before it, as formula values with two decimals, in the order the report
// takes them ("f_inicial_frete", "f_inicial_desconto", ...).
std::vector<std::pair<std::string, std::string>> sales_map_opening(db::Connection& conn,
                                                                   const vb::DateTime& start,
                                                                   const std::string& session);

}  // namespace analytics::report_selection
