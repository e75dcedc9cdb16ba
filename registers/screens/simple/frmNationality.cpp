/*
 * Gives the shared code-and-name form the table, columns, labels and employee link that define the
 * nationalities register.
 */
#include "registers/screens/simple/frmNationality.h"

namespace registers {

frmNationality::frmNationality()
    : CodeNameRegisterForm(
          {{"frmNationality", "Nacionalidades", "Nationality", "nati", "Nati_Desc", "Nati_PKey"},
           "Nome",
           false,
           {{"Employee", "empl_nati_fkey", "Funcionários"}}}) {}

}  // namespace registers
