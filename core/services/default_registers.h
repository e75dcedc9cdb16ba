// The registers every database needs, which the start's housekeeping creates when they are
// missing: the consumer customer "CONSUMIDOR" and the supplier "CLIENTE EMITENTE". Their tables
// belong to the registers, built above the core: the program installs the creation in the
// session with its start services (registers::install_party_services). Calling it when it is not
// installed raises vb::RuntimeError before anything is written.
#pragma once

#include <functional>

namespace core {

struct DefaultRegisters {
  // Inserts each default register that is missing, outside any transaction.
  std::function<void()> create_missing;
};

// The session's services (empty until the registers install them).
DefaultRegisters& default_registers();

// Runs the installed creation, or raises that error.
void create_default_registers();

}  // namespace core
