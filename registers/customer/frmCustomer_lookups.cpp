// The customer card's state lists, postal-code and registration look-ups and address copies.
#include "registers/customer/frmCustomer.h"

namespace registers {

void frmCustomer::cboUF_Click() {}

void frmCustomer::cboEntrega_UF_Click() {}

void frmCustomer::cboCobranca_UF_Click() {}

void frmCustomer::cmdConsultar_CEP_Click(int /*index*/) {}

void frmCustomer::cmdConsultar_CNPJ_Click() {}

void frmCustomer::cmdCopiar_Entrega_Click() {}

void frmCustomer::cmdCopiar_Cobranca_Click() {}

void frmCustomer::cmdCopiar_Entrega_Contato_Click() {}

}  // namespace registers
