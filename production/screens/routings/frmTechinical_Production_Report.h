// frmTechinical_Production_Report: the list print of the operators register, which Print on
// the register shows, ordered by the code or the name chosen there.
#pragma once

#include "registers/screens/common/party_list_report.h"

class frmTechinical_Production_Report : public registers::PartyListReportForm {
 public:
  frmTechinical_Production_Report();
};
