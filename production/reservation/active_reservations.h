// The store of the active reservations window: a product's heading and every reservation of
// its stock rows with the sales order or production order that holds it, oldest first.
#pragma once

#include <optional>
#include <string>

#include "platform/db/recordset.h"

namespace production {

struct ProductHeading {
  std::string bar_code, description, unit;  // trimmed
};
std::optional<ProductHeading> product_heading(const std::string& prod_pkey);

// Columns: Entidade, Documento, Saldo Empenhado, Empenho Em, Almoxarifado, Data Entrega,
// Cliente, PC de Origem, pror_pkey, vivi_pkey.
db::Recordset active_reservations(const std::string& prod_pkey);

}  // namespace production
