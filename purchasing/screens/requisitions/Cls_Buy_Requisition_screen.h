// The requisitions' release dialog (frm_Fiscal_Document_In_Requisition), installed in
// requisition_dialogs() at the program's start.
#pragma once

namespace purchasing {

void install_requisition_dialogs();

}  // namespace purchasing
