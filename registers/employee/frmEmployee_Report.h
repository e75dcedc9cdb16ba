// frmEmployee_Report: the list print of the employee card ("Relatório de Funcionários"), which
// Print on the card shows: the employees by code with name, nickname, business telephone and
// e-mail. The card offers no sort choices, so the list keeps the order of the keys.
#pragma once

#include "registers/common/party_list_report.h"

namespace registers {

class frmEmployee_Report : public PartyListReportForm {
 public:
  frmEmployee_Report();
};

}  // namespace registers
