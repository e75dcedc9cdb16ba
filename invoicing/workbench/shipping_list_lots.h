// The batch movements a release request of a shipping list asks of the document it was
// invoiced into: when the request's note says the goods go by air or by sea ("Aéreo",
// "Marítimo") and come from a production order or an inbound invoice ("Ordem de Produção",
// "Nota Fiscal de Entrada"), each document item moves the batch of its shipping-list line by
// the quantity of that way.
#pragma once

#include <string>
#include <vector>

namespace invoicing::workbench {

struct ShippingLotMove {
  std::string product, lot, kardex;
  double quantity = 0;  // cut to two decimals, above 0
};

// The moves for the request on the document; none when the request has no shipping list or
// its note does not ask for them.
std::vector<ShippingLotMove> shipping_list_lot_moves(const std::string& request_id,
                                                     const std::string& fiou_pkey);
// The release requests invoiced into the document, by id.
std::vector<std::string> document_requests(const std::string& fiou_pkey);

}  // namespace invoicing::workbench
