// frmCarrier_Report: the list print of the carrier card ("Transportadoras"), which Print on the
// card shows.
#pragma once

#include "registers/screens/common/party_list_report.h"

namespace registers {

class frmCarrier_Report : public PartyListReportForm {
 public:
  frmCarrier_Report();
};

}  // namespace registers
