// Installs the appointment forms behind the commands of the production screens built before
// them: the production console's free appointments of one order.
#pragma once

namespace production {

void install_appointment_dialogs();

}  // namespace production
