// frmOurEquipments_Report: the list print of the equipment register, which Print on the
// register shows, ordered by the code or the name chosen there.
#pragma once

#include "registers/screens/common/party_list_report.h"

class frmOurEquipments_Report : public registers::PartyListReportForm {
 public:
  frmOurEquipments_Report();
};
