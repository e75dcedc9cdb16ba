#include "services/services_install.h"

#include "services/orders/Cls_Ordem_Servico.h"
#include "stock/cancellation_outgoing.h"

namespace services {

void install_service_order_services() {
  // An order with nothing left to reserve is no failure of the cancellation: only an error of
  // the rebuild stops it.
  stock::outgoing_cancellation_services().empenhar = [](const std::string& sOser_Pkey) {
    Cls_Ordem_Servico().Empenhar(sOser_Pkey);
    return true;
  };
}

}  // namespace services
