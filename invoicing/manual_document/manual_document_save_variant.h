// What a window built on the manual document form gives the shared save, validation and
// totals beyond the form's own controls. The form itself leaves everything at its default; the
// stand-alone window fills the header inputs only it has and asks for the totals of its manual
// mode. The cash desk's bank account comes from the cash-desk area once it installs it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace invoicing::manual {

// Header inputs of a window that has transport, order and NF-e emission fields of its own.
struct SaveInputs {
  // Position of the chosen freight mode in its list (-1: none chosen); written as its code.
  int freight_position = -1;
  bool has_freight_mode = false;  // false: the window has no freight list, no code is written
  // The carrier, written only when one is chosen (its description shown).
  bool carrier_chosen = false;
  std::string carrier_key, carrier_adrr, carrier_numb, carrier_comp, carrier_zip, carrier_neib,
      carrier_city, carrier_stat, carrier_docu_01, carrier_docu_02;
  double volumes = 0;
  std::string volume_numbers;
  std::string customer_order, our_order;  // written when not blank
  std::string installment_memo;
  bool customer_collects = false;
  std::string emission_type;  // code digit of the NF-e emission type ("1" normal)
};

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

struct SaveVariant {
  // Manual-mode totals sum every row and split goods from services by the product's register;
  // the withheld taxes come off the first instalment.
  bool standalone_totals = false;
  std::function<void(SaveInputs&)> read_inputs;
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

}  // namespace invoicing::manual

namespace invoicing {
class frmManual_Document_MDIFree;
}

namespace invoicing::manual {

// Gives the stand-alone window's save its own header fields and its totals' rules.
void install_standalone_save(frmManual_Document_MDIFree& window);

// The lot a technical description names after " - LOT " and the next ") ": points and closing
// brackets removed ("TUBO - LOT (L) 01.23" gives "0123"); empty when either marker is missing.
std::string lot_from_description(const std::string& description);

}  // namespace invoicing::manual
