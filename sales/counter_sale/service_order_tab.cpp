#include "sales/counter_sale/service_order_tab.h"

namespace sales::counter_sale {

ServiceOrderTabServices& service_order_tab_services() {
  static ServiceOrderTabServices services;
  return services;
}

CounterReceiptServices& counter_receipt_services() {
  static CounterReceiptServices services;
  return services;
}

}  // namespace sales::counter_sale
