// The clean-up the start sequence runs once after the login: code reservations the user who
// logs in left at this workstation and any older than a day, companion-program messages and
// interception events older than a week, inbound draft items older than a month, staged NF-e older
// than a day (child rows first), and the registers every database needs: the consumer customer
// "CONSUMIDOR" and the supplier "CLIENTE EMITENTE" (key "01000000" each) when missing, through
// the registers' installed creation (core/services/default_registers.h). Statements
// run one by one on the global connection, outside any transaction. A step whose tables are not
// installed in this database is passed over; any other failure reaches the caller.
#pragma once

namespace mod_Shared {

void StartupHousekeeping();

}  // namespace mod_Shared
