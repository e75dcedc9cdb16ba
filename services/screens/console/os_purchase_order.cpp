// A purchase order prepared from a service order: the order's product in its quantity at the
// product's purchase price, for the order's branch, completed and saved in the purchase-order
// form. In the Quenda installation the purchase order is numbered "PS" and the service order's
// number.
#include <memory>

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "services/console/os_print_store.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace mod_frmOS_Maintenance {

Cls_Buy_Order OS_To_Buy_Order(const std::string& sOser_Pkey) {
  const services::console::PurchasedProduct p = services::console::purchased_product(sOser_Pkey);
  Cls_Buy_Order order;
  order.Filial(p.site);
  if (vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI") order.Docu_numb = "PS" + p.number;
  if (!p.product.empty()) {
    auto item = std::make_shared<Cls_Buy_Order_Iten>();
    item->buoi_prod_fkey = p.product;
    item->buoi_prod_desc = p.description;
    item->buoi_qty = p.quantity;
    item->buoi_unit_pric = p.price;
    item->buoi_unit_pric_final = p.price;
    item->buoi_tota_pric = p.price * p.quantity;
    item->buoi_sell_code = p.number;
    item->buoi_type = "V";
    order.Add_Iten(item);
  }
  return order;
}

void OS_Gerar_Pedido_Compra(const std::string& sOser_Pkey) {
  if (vb::MsgBox("Confirma geração de Pedido de Compra baseado na Ordem de Serviço selecionada?",
                 vb::vbYesNo | vb::vbQuestion, core::kAppTitle) != vb::vbYes)
    return;
  const auto& form = console_openers().purchase_order;
  if (!form) {
    vb::MsgBox("Recurso não liberado ou indisponível.", vb::vbOKOnly | vb::vbExclamation,
               core::kAppTitle);
    return;
  }
  Cls_Buy_Order order;
  {
    vb::BusyPointer busy;
    order = OS_To_Buy_Order(sOser_Pkey);
  }
  form(order);
}

}  // namespace mod_frmOS_Maintenance
