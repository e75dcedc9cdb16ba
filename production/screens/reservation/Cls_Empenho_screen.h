// The choice dialog of the reservation buffer (frmEmpenho_Pendencias), installed in the
// buffer's ReservationDialogs at the program's start.
#pragma once

namespace production {

void install_reservation_dialogs();

}  // namespace production
