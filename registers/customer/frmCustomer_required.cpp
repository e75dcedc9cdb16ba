// The customer card's required fields by customer type.
#include "registers/customer/frmCustomer.h"

namespace registers {

void frmCustomer::Mark_Required_Fields(const std::string& /*customer_type_key*/) {}

void frmCustomer::cboTipoCliente_Click() {}

void frmCustomer::cboSituacao_Click() {}

}  // namespace registers
