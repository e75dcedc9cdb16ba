// frmBank: the register of banks, one number of three digits per bank and company.
#pragma once

#include "registers/screens/simple/code_register_form.h"

namespace registers {

class frmBank : public CodeRegisterForm {
 public:
  frmBank();
};

}  // namespace registers
