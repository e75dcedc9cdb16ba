// What the invoicing run asks of areas built after it, installed in the session by their
// owners (services/ installs the closing of an order's service orders). A part left empty is
// reported as not available where the run needs it.
#pragma once

#include <functional>
#include <string>

namespace invoicing {

struct RunServices {
  // Closes the service orders of the sales order (status "019 - ENCERRADA", with their CRM
  // events), after the run's commit in the installation that closes them on invoicing.
  std::function<void(const std::string& vivi_pkey)> close_order_service_orders;
};

RunServices& run_services();

}  // namespace invoicing
