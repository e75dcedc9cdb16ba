#include "services/services_install.h"

#include "sales/order_entry/order_entry_services.h"
#include "sales/sell_orders/sell_order_services.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "stock/cancellation/cancellation_outgoing.h"

namespace services {

void install_service_order_services() {
  // An order with nothing left to reserve is no failure of the cancellation: only an error of
  // the rebuild stops it.
  stock::outgoing_cancellation_services().empenhar = [](const std::string& sOser_Pkey) {
    Cls_Ordem_Servico().Empenhar(sOser_Pkey);
    return true;
  };
  // The sales order entry reads and binds the service orders an order bills.
  sales::SellOrderServices& sales_services = sales::sell_order_services();
  sales_services.linked_service_orders = [](db::Connection&, const std::string& vivi_pkey) {
    return Cls_Ordem_Servico().Ordens_Do_Pedido_Venda(vivi_pkey);
  };
  sales_services.link_service_orders = [](const std::vector<std::string>& oser_pkeys,
                                          const std::string& vivi_pkey) {
    Cls_Ordem_Servico().Atrelar_Pedido_Venda(oser_pkeys, vivi_pkey);
  };
  // The entry form tests the conference of the orders it bills and releases their reservations.
  sales::OrderEntryServices& entry = sales::order_entry_services();
  entry.service_order_conference = [](const std::string& oser_pkey) {
    return Cls_Ordem_Servico().Possui_Apontamento_Conferencia(oser_pkey);
  };
  entry.clear_service_order_reservations = [](const std::string& oser_pkey) {
    Cls_Ordem_Servico().Limpar_Empenhos(oser_pkey);
  };
}

}  // namespace services
