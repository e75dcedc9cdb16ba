// The customer card's command buttons.
#include "registers/customer/frmCustomer.h"

namespace registers {

void frmCustomer::cmdNovo_Click() {}

void frmCustomer::cmdEditar_Click() {}

void frmCustomer::cmdSalvar_Click() {}

void frmCustomer::cmdExcluir_Click() {}

void frmCustomer::cmdDesfazer_Click() {}

void frmCustomer::cmdSair_Click() {}

void frmCustomer::cmdRetornar_Click() {}

void frmCustomer::cmdCRM_Click() {}

void frmCustomer::cmdCRM_Perfil_Click() {}

void frmCustomer::cmdContatos_Click() {}

void frmCustomer::cmdLimiteCredito_Click() {}

void frmCustomer::cmdCadastro_Fornecedor_Click() {}

void frmCustomer::cmdMaisEnderecos_Click() {}

void frmCustomer::cmdEmail_Click() {}

}  // namespace registers
