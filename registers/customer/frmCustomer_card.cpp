// The customer card's loading, new customer, saving, modes, navigation and look-up buttons.
#include "registers/customer/frmCustomer.h"

namespace registers {

bool frmCustomer::VoqLoad(const std::string& /*key*/) { return false; }

void frmCustomer::VoqNew() {}

bool frmCustomer::Save_Customer() { return false; }

void frmCustomer::SetFormMode(int mode) { mode_ = mode; }

void frmCustomer::Lock_Fields(bool /*locked*/) {}

std::string frmCustomer::Navigate_Customer(int /*direction*/, const std::string& /*column*/,
                                           const std::string& /*value*/) {
  return {};
}

void frmCustomer::Form_Load() {}

void frmCustomer::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}

void frmCustomer::optCodigo_Manual_Click() {}

void frmCustomer::optCodigo_Sequencial_Click() {}

void frmCustomer::cmdSearch_Codigo_Click(int /*index*/) {}

void frmCustomer::cmdSearch_Descricao_Click(int /*index*/) {}

void frmCustomer::cmdSearch_Code_Click() {}

void frmCustomer::cmdSearch_City_Click(int /*index*/) {}

void frmCustomer::cmdSearch_Country_Click(int /*index*/) {}

void frmCustomer::cmdVeiculo_Adicionar_Click() {}

void frmCustomer::cmdVeiculo_Detalhar_Click() {}

void frmCustomer::cmdVeiculo_Remover_Click() {}

std::string frmCustomer::site_country() const { return {}; }

}  // namespace registers
