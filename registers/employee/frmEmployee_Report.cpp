#include "registers/employee/frmEmployee_Report.h"

namespace registers {

frmEmployee_Report::frmEmployee_Report()
    : PartyListReportForm("frmEmployee_Report", "Relatório de Funcionários",
                          {"Employee",
                           {{"empl_code", "Código", 70},
                            {"empl_desc", "Nome", 250},
                            {"empl_alia", "Apelido", 120},
                            {"empl_exte", "Tel. Comercial", 110},
                            {"empl_email_comercial", "E-mail Comercial", 200}},
                           "empl_pkey"}) {}

}  // namespace registers
