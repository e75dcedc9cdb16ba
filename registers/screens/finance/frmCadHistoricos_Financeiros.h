// frmCadHistoricos_Financeiros: the register of the standard texts of financial movements,
// kept as typed with their placeholders, which the movements replace.
#pragma once

#include "registers/screens/simple/code_register_form.h"

namespace registers {

class frmCadHistoricos_Financeiros : public CodeRegisterForm {
 public:
  frmCadHistoricos_Financeiros();
};

}  // namespace registers
