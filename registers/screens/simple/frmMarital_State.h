// frmMarital_State: the register of marital states, a numeric code of three digits and a name
// per company; the employee card lists them.
#pragma once

#include "registers/screens/simple/code_name_register_form.h"

namespace registers {

class frmMarital_State : public CodeNameRegisterForm {
 public:
  frmMarital_State();
};

}  // namespace registers
