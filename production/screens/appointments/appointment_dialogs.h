// Installs the appointment forms behind the commands of the production screens built before
// them: the production console's free appointments of one order and its appointment detail,
// and the hour appointments and the appointment copy of a programming of the production order
// form.
#pragma once

#include <string>

namespace production {

void install_appointment_dialogs();
// The detail of one appointment, shown modally in a fresh form.
void show_appointment_detail(const std::string& prmd_pkey);

}  // namespace production
