#include "registers/screens/finance/frmCadHistoricos_Financeiros.h"

namespace registers {

frmCadHistoricos_Financeiros::frmCadHistoricos_Financeiros()
    : CodeRegisterForm({"frmCadHistoricos_Financeiros", "Históricos Financeiros", "&Histórico",
                        "Histórico", 255, false, true,
                        "Fórmula     Conteúdo\n"
                        "@T_NUMERO    DOCUMENTO DO TÍTULO\n"
                        "@T_CHAVE     CHAVE/IDENTIFICADOR DO TÍTULO. EX: [006529]/[2004]\n"
                        "@SC_NOME     NOME DO SACADO/CEDENTE"},
                       {"Historicos_Financeiros",
                        "hifn",
                        false,
                        false,
                        {{"Bank_Account_Moviment", "bamo_hifn_fkey", "Movimentos Bancários"}}}) {}

}  // namespace registers
