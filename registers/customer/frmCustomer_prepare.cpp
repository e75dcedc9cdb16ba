// The customer card's input masks, data taken from a supplier, billing address length and clearing.
#include "registers/customer/frmCustomer.h"

namespace registers {

void frmCustomer::Apply_Masks(const std::string& /*site_country*/) {}

void frmCustomer::Remove_Masks() {}

void frmCustomer::Load_Data_From_Distributor(const std::string& /*supplier_key*/) {}

bool frmCustomer::Check_Billing_Address_Length() { return false; }

void frmCustomer::Clear_Fields() {}

}  // namespace registers
