#include "registers/screens/finance/frmBank.h"

namespace registers {

frmBank::frmBank()
    : CodeRegisterForm({"frmBank", "Bancos", "&Nome", "Nome", 40, true, false, ""},
                       {"Bank",
                        "bank",
                        true,
                        true,
                        {{"Bank_Account", "bacc_bank_fkey", "Contas Bancárias"},
                         {"Checks", "chec_bank_fkey", "Cheques"},
                         {"Account_ToReceive", "tore_bank_fkey", "Títulos a Receber"},
                         {"Account_ToPay", "topa_bank_fkey", "Títulos a Pagar"},
                         {"Employee", "empl_bank_fkey", "Funcionários"},
                         {"Distributor", "dist_bank_fkey", "Fornecedores"}}}) {
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetBackColor(0xC0FFFF);
}

}  // namespace registers
