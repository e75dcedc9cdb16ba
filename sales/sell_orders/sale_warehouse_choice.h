// Whether a product can be served from stock for an order item, and the warehouse proposed for
// it: the Quenda firm's entry forms ask before adding an item. The installation's own area
// (custom/) answers and the program's start installs it here.
#pragma once

#include <functional>
#include <string>

namespace sales {

struct SaleWarehouseChoice {
  bool available = true;  // false: the stock is short and the item may not be added
  std::string warehouse;  // the proposed warehouse key; empty for none
  int count = 0;          // the sales warehouses holding stock (1 imposes the one)
};
// (movement-type key: company code and the type's four-character code, product key, quantity)
using SaleWarehouseChooser =
    std::function<SaleWarehouseChoice(const std::string&, const std::string&, double)>;
SaleWarehouseChooser& sale_warehouse_chooser();

// The warning of an item the stock cannot serve.
inline constexpr const char* kNoStockForSale =
    "O produto não possui saldo disponível em nenhum dos almoxarifados. Por não se tratar de "
    "produto de encomenda, não é possível relacioná-lo para venda.";

}  // namespace sales
