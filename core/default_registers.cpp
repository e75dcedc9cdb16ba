#include "core/default_registers.h"

#include "core/session_context.h"
#include "platform/vb/error.h"

namespace core {

DefaultRegisters& default_registers() { return Session().State<DefaultRegisters>(); }

void create_default_registers() {
  const DefaultRegisters& registers = default_registers();
  if (!registers.create_missing) {
    throw vb::RuntimeError(vb::kInvalidProcedureCall,
                           "A criação dos cadastros padrão não está disponível: o módulo de"
                           " cadastros não foi iniciado.",
                           "DefaultRegisters");
  }
  registers.create_missing();
}

}  // namespace core
