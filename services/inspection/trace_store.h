// The store of the traceability of the identified units: every unit of the service orders with
// its order, customer, product, manufacturer, numbers, agent, next maintenance, result, agent
// replacement and activity, filtered by the order's opening days, customers and cylinder or
// asset number; the product code that tells which identification screen a unit belongs to; and
// the customer names the filter shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace services::inspection {

struct TraceFilter {
  // Whole days of the order's opening: from the first day's start to the last day's end.
  std::optional<vb::DateTime> from, to;
  std::vector<std::string> customers;  // any of them; none: every customer
  std::string cylinder, asset;         // blank: no condition
  bool exact = false;                  // equal to the number, or containing it
};

// The columns of a traced unit, in the order the query returns them.
enum TraceColumn {
  ktOS,
  ktEmissao,
  ktCliente,
  ktProduto,
  ktFabricante,
  ktPatrimonio,
  ktCilindro,
  ktUltTeste,
  ktFabricacao,
  ktCapacidade,
  ktAgente,
  ktRastreabilidade,
  ktProxManutencao,
  ktAprovado,
  ktTrocaAgente,
  ktAtividade,
  ktOserPkey,
  ktOsrsPkey,
  kTraceColumns
};

// The units the filter finds, with the captions of their columns as the query names them.
db::Recordset traced_units(db::Connection& c, const TraceFilter& filter);

// The code of the unit's product; "" when the unit is gone.
std::string unit_product_code(db::Connection& c, const std::string& osrs_pkey);

// A customer's code, name and short name; empty texts when there is no such customer.
struct CustomerNames {
  std::string code, desc, alias;
};
CustomerNames customer_names(db::Connection& c, const std::string& cust_pkey);

}  // namespace services::inspection
