// The invoicing run's dialogs on the desktop (the branch of billing in frmGeneric_Combo),
// installed into run_dialogs() at the program's start.
#pragma once

namespace invoicing {

void install_run_dialogs();

}  // namespace invoicing
