// The customer card's history tab.
#include "registers/customer/frmCustomer.h"

namespace registers {

void frmCustomer::optHistorico_NF_Venda_Click() {}

void frmCustomer::optHistorico_PV_Click() {}

void frmCustomer::optHistorico_Orc_Click() {}

void frmCustomer::optHistorico_Preco_Contrato_Click() {}

void frmCustomer::optHistorico_Vales_Click() {}

void frmCustomer::optHistorico_Duplicatas_Click() {}

void frmCustomer::optHistorico_Financeiro_Click() {}

void frmCustomer::cboTop_Click() {}

void frmCustomer::chkMoty_Venda_Event() {}

void frmCustomer::Clear_History() {}

}  // namespace registers
