#include "registers/screens/seller/frmSeller_Report.h"

namespace registers {

frmSeller_Report::frmSeller_Report()
    : PartyListReportForm("frmSeller_Report", "Vendedores",
                          {"vw_seller",
                           {{"sell_code", "Código", 70},
                            {"sell_desc", "Nome", 250},
                            {"sell_alia", "Fantasia", 150},
                            {"sell_grupo", "Grupo", 120}},
                           "sell_pkey"}) {}

}  // namespace registers
