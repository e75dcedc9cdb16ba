// The customer card's checks before saving.
#include "registers/customer/frmCustomer.h"

namespace registers {

bool frmCustomer::Validate_Customer() { return false; }

}  // namespace registers
