// The customer card's service contracts, vehicles' grid and billing goals.
#include "registers/customer/frmCustomer.h"

namespace registers {

void frmCustomer::Load_Contracts() {}

void frmCustomer::Load_Vehicles() {}

void frmCustomer::Load_Goal_Names() {}

void frmCustomer::Rename_Goal(int /*goal*/, ui::Label& /*name_label*/) {}

void frmCustomer::Update_Goal_Totals() {}

void frmCustomer::cmdContrato_Adicionar_Click() {}

void frmCustomer::cmdContrato_Detalhes_Click() {}

void frmCustomer::cmdContrato_Remover_Click() {}

void frmCustomer::lblMeta_1_Nome_DblClick() {}

void frmCustomer::lblMeta_2_Nome_DblClick() {}

void frmCustomer::lblMeta_3_Nome_DblClick() {}

void frmCustomer::lblMeta_4_Nome_DblClick() {}

void frmCustomer::lblMeta_5_Nome_DblClick() {}

void frmCustomer::lblMeta_6_Nome_DblClick() {}

void frmCustomer::lblMeta_7_Nome_DblClick() {}

void frmCustomer::lblMeta_8_Nome_DblClick() {}

void frmCustomer::lblMeta_9_Nome_DblClick() {}

void frmCustomer::lblMeta_10_Nome_DblClick() {}

void frmCustomer::txtMeta_1_Sell_1_Change() {}

void frmCustomer::txtMeta_1_Sell_2_Change() {}

void frmCustomer::txtMeta_2_Sell_1_Change() {}

void frmCustomer::txtMeta_2_Sell_2_Change() {}

void frmCustomer::txtMeta_3_Sell_1_Change() {}

void frmCustomer::txtMeta_3_Sell_2_Change() {}

void frmCustomer::txtMeta_4_Sell_1_Change() {}

void frmCustomer::txtMeta_4_Sell_2_Change() {}

void frmCustomer::txtMeta_5_Sell_1_Change() {}

void frmCustomer::txtMeta_5_Sell_2_Change() {}

void frmCustomer::txtMeta_6_Sell_1_Change() {}

void frmCustomer::txtMeta_6_Sell_2_Change() {}

void frmCustomer::txtMeta_7_Sell_1_Change() {}

void frmCustomer::txtMeta_7_Sell_2_Change() {}

void frmCustomer::txtMeta_8_Sell_1_Change() {}

void frmCustomer::txtMeta_8_Sell_2_Change() {}

void frmCustomer::txtMeta_9_Sell_1_Change() {}

void frmCustomer::txtMeta_9_Sell_2_Change() {}

void frmCustomer::txtMeta_10_Sell_1_Change() {}

void frmCustomer::txtMeta_10_Sell_2_Change() {}

}  // namespace registers
