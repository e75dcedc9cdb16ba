// The customer card's person kind, carrier look-up and field events.
#include "registers/customer/frmCustomer.h"

namespace registers {

void frmCustomer::optPessoa_Fisica_Click() {}

void frmCustomer::optPessoa_Juridica_Click() {}

void frmCustomer::perCarrier_Search(std::string& /*key*/, bool& /*found*/, bool /*by_code*/) {}

void frmCustomer::txtDescricao_LostFocus() {}

void frmCustomer::txtDocu_01_LostFocus() {}

void frmCustomer::txtEmail_LostFocus() {}

void frmCustomer::txtDescricao_Change() {}

void frmCustomer::txtCobranca_Endereco_Change() {}

void frmCustomer::txtCobranca_Numero_Change() {}

void frmCustomer::txtCobranca_Complemento_Change() {}

void frmCustomer::txtCodigo_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}

void frmCustomer::txtCodigo_KeyPress(int& /*KeyAscii*/) {}

void frmCustomer::txtCidade_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}

void frmCustomer::txtEntrega_Cidade_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}

void frmCustomer::txtCobranca_Cidade_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}

}  // namespace registers
