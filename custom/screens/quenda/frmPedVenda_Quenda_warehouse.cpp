// The Quenda form's stock rules for an item: outside consignment an item is added only when
// the stock can serve it, and the warehouse of the product picked is proposed from the stock.
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sale_warehouse_choice.h"

namespace custom {
namespace {

constexpr const char* kConsignment = "0072";

std::string warehouse_key(const std::string& text) {
  return vb::UCase(vb::Replace(vb::Replace(vb::Trim(vb::Right(text, 50)), "{", ""), "}", ""));
}

}  // namespace

bool frmPedVenda_Quenda::installation_item_allowed(const std::string& product_key) {
  if (movement_code() != kConsignment && !stock_serves_item(product_key)) return false;
  return item_has_line(product_key);
}

void frmPedVenda_Quenda::propose_warehouse(const std::string& product_key) {
  const sales::SaleWarehouseChooser& choose = sales::sale_warehouse_chooser();
  if (!choose) return;
  const sales::SaleWarehouseChoice choice =
      choose(sale_movement_key(), vb::Trim(product_key), sale_quantity());
  if (choice.warehouse.empty()) {
    cboAlmoxarifado.SetEnabled(true);
    return;
  }
  const std::string wanted = warehouse_key(choice.warehouse);
  for (int i = 0; i < cboAlmoxarifado.ListCount(); ++i) {
    if (warehouse_key(cboAlmoxarifado.ItemKey(i)) == wanted) {
      cboAlmoxarifado.SetListIndex(i);
      break;
    }
  }
  // The only warehouse in question (always so for a disposable product) is imposed.
  cboAlmoxarifado.SetEnabled(choice.count != 1);
}

}  // namespace custom
