// The windows of the financial reports that the sales information centre opens: the customer's
// financial position (the customer list's "Financeiro") and the finance audit of a period (the
// billing tab's "Analisar" on a synthetic line), limited to the seller handed over when there
// is one. The program's start installs them.
#pragma once

#include <functional>
#include <string>

#include "platform/vb/datetime.h"

namespace analytics::sales_centre {

struct SalesCentreServices {
  // Shown modally for the customer of the key.
  std::function<void(const std::string& customer_key)> customer_finance;
  // The audit of the documents issued from the first to the last day, of the seller when the
  // key is not empty; shown modally.
  std::function<void(const vb::DateTime& first, const vb::DateTime& last,
                     const std::string& seller_key)>
      finance_audit;
};

SalesCentreServices& sales_centre_services();

}  // namespace analytics::sales_centre
