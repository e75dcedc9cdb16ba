// What the NFS-e area gives the rest of the program: its return readers installed in the
// transmitter's return pass of the invoicing workbench (the screens the workbench's commands
// open are in nfse_screens.h), and the one message that tells the user which return files were left
// behind.
#pragma once

#include <string>

#include "invoicing/nfse/nfse_return_files.h"

namespace invoicing::nfse {

// The GINFES, TIPLAN (for CHAPECO too) and DSF_v203 readers, for this session's return pass.
void install_nfse_readers();

// One warning listing the report's texts; nothing when it holds none.
void tell_problems(const ReturnReport& report);

}  // namespace invoicing::nfse
