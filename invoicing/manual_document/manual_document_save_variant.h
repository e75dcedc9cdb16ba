// What the manual document's save keeps beside the form's sums (withheld taxes), how it
// reports a refusal found inside its transaction (a stock shortage lists its rows), the
// services of other areas it uses once installed (cash desk, service orders, the shortage
// dialog), and the lot a technical description names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace invoicing::manual {

// The withheld taxes and the PIS and COFINS bases the totals keep beside the form's sums.
struct WithheldTotals {
  vb::Currency iss, pis, cofins, csll, pis_base, cofins_base;
};

// A refusal found inside the saving transaction: undone, then shown. A stock shortage lists
// its rows in the shortage dialog instead of a message box.
struct ShortageLine {
  std::string product;
  double required = 0, available = 0;
};
struct SaveRefusal {
  std::string text;
  std::vector<ShortageLine> shortage;
};

// Services of other areas the save uses when they are installed (session state).
struct ManualSaveServices {
  // The bank account of the workstation's open cash desk, empty when none.
  std::function<std::string(const std::string& workstation)> cash_bank_account;
  // Rebuilds a service order's reservations; false when nothing could be reserved.
  std::function<bool(const std::string& oser_pkey)> reserve_service_order;
  // The shortage dialog, shown with the rows short of stock; without it a message lists them.
  std::function<void(const std::string& message, const std::vector<ShortageLine>& lines)>
      show_shortage;
};
ManualSaveServices& manual_save_services();

// The lot a technical description names after " - LOT " and the next ") ": points and closing
// brackets removed ("TUBO - LOT (L) 01.23" gives "0123"); empty when either marker is missing.
std::string lot_from_description(const std::string& description);

}  // namespace invoicing::manual
