// frmSeller_Report: the list print of the seller card ("Vendedores"), which Print on the card
// shows.
#pragma once

#include "registers/screens/common/party_list_report.h"

namespace registers {

class frmSeller_Report : public PartyListReportForm {
 public:
  frmSeller_Report();
};

}  // namespace registers
