// Installs the appointment forms behind the commands of the production screens built before
// them: the production console's free appointments of one order, and the hour appointments
// of a programming of the production order form.
#pragma once

namespace production {

void install_appointment_dialogs();

}  // namespace production
