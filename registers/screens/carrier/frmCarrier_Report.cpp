/*
 * Sets up the shared party list print for carriers by giving PartyListReportForm the table, six
 * columns with captions and widths, and the key field; it adds no behaviour of its own.
 */
#include "registers/screens/carrier/frmCarrier_Report.h"

namespace registers {

frmCarrier_Report::frmCarrier_Report()
    : PartyListReportForm("frmCarrier_Report", "Transportadoras",
                          {"Carrier",
                           {{"carr_code", "Código", 60},
                            {"carr_desc", "Descrição", 250},
                            {"carr_alia", "Fantasia", 150},
                            {"carr_docu_01", "CNPJ/CPF", 120},
                            {"carr_city", "Cidade", 120},
                            {"carr_stat", "UF", 30}},
                           "carr_pkey"}) {}

}  // namespace registers
