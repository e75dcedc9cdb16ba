// The busy state and the wait window on the desktop: the main window's status text, progress bar,
// taskbar progress and lock-session button, and the shared wait window (frmWork). The program's
// start installs it for Marn_Generic::BeginWork, EndWork and ShowWorkForm.
#pragma once

class frmWork;

namespace Marn_Generic {

void InstallWorkWindow();

// The shared wait window (created on first use); null from find_work_form when none exists.
frmWork& work_form();
frmWork* find_work_form();

}  // namespace Marn_Generic
