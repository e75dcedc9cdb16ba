#include "registers/screens/simple/frmMarital_State.h"

namespace registers {

frmMarital_State::frmMarital_State()
    : CodeNameRegisterForm(
          {{"frmMarital_State", "Estado Civil", "Marital_State", "mars", "mars_Desc", "mars_PKey"},
           "Descrição",
           true,
           {{"Employee", "empl_mars_fkey", "Funcionários"}}}) {}

}  // namespace registers
