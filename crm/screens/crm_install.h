// What the CRM area installs in the session for the engines below it: the event builder behind
// the events the sales orders write and the budgets copy, the closing of an invoiced order's
// service orders, and the count of the main window's due reminders. Its screens install the
// event form behind the other areas' CRM buttons with install_crm_screens
// (crm_screens_install.h).
#pragma once

namespace crm {

void install_crm_services();

}  // namespace crm
