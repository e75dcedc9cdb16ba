// The NFS-e screens the invoicing workbench's commands open.
#pragma once

#include <string>

namespace invoicing::nfse {

// Opens the screen of a workbench command ("NFES_Envio_RPS" not modal, the two remittance
// screens modal); false for any other key.
bool open_nfse_command(const std::string& key);

}  // namespace invoicing::nfse
