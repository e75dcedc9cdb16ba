// What the sales screens ask of the Quenda installation's own area (custom/), which the
// program's start installs here: the work tables they print or list (the orders available for
// delivery, the profitability of the orders), the installation's acceptance dialog and its
// budget and order entry form.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace sales {

class frmPedVenda;

// What the profitability rebuild is asked for. Rates are percentages (1.5 is 1.5 %), the
// interest rate per month.
struct ProfitabilityRequest {
  double interest_rate = 0;           // discounts every amount to the day of the sale
  double order_charges = 0;           // added to each instalment of goods bought to order
  double ready_delivery_charges = 0;  // added to the cost of goods sold from stock
  vb::DateTime first_day, last_day;   // orders registered from 00:00:00 to 23:59:59
  std::string site;                   // empty: every site
  bool silent = false;                // no status text and no progress
  std::string movement_type;          // empty: all; "VENDA": every sale type; else that key
};

// Progress of a rebuild: the position of the row in work and the number of rows.
using WorkProgress = std::function<void(long position, long count)>;

struct QuendaServices {
  // Rebuilds `Report_Quenda_Disp_Entrega` with the open items of the orders registered from
  // `first` to `last` of `branch` (empty: every branch).
  std::function<void(const vb::DateTime& first, const vb::DateTime& last, const std::string& branch,
                     const WorkProgress& progress)>
      delivery_availability;
  // Rebuilds the rows of `Report_Quenda_Rentabilidade` of the orders of the period.
  std::function<void(const ProfitabilityRequest& request, const WorkProgress& progress)>
      profitability;
  // The acceptance dialog of an order, shown modally.
  std::function<void(const std::string& vivi_pkey)> acceptance_dialog;
  // The installation's own budget and order entry form, new and not loaded yet.
  std::function<std::unique_ptr<frmPedVenda>()> order_entry_form;
};
QuendaServices& quenda_services();

// True when the user may rebuild and print the profitability of the orders: the setting
// "QUENDA_RENTAB_USUARIOS" lists the user keys, separated by ";", "," or blanks (by default the
// installation's five).
bool profitability_user(const std::string& user_key);

// Writes the order's technical-reserve present value into its spare numeric field, inside the
// caller's transaction when one is open.
void write_technical_reserve(db::Connection& conn, const std::string& order_key, double value);

}  // namespace sales
