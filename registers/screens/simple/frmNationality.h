// frmNationality: the register of nationalities, a code of three characters and a name per
// company; the employee card lists them.
#pragma once

#include "registers/screens/simple/code_name_register_form.h"

namespace registers {

class frmNationality : public CodeNameRegisterForm {
 public:
  frmNationality();
};

}  // namespace registers
