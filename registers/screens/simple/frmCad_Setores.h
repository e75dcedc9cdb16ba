// frmCad_Setores: the register of the company's sectors ("Setores"), a code of three digits and
// a name per company, on the code-register base. Internal service orders name their sector.
#pragma once

#include "registers/screens/simple/code_register_form.h"

namespace registers {

class frmCad_Setores : public CodeRegisterForm {
 public:
  frmCad_Setores();

  // After an insert the form holds the new sector's key, so that Edit and Delete act on it.
  bool VoqSave() override;
  // The search lists the sectors of the session's company only.
  std::string FindWhereClause(ui::Control* active) override;

 protected:
  // Names are kept as typed.
  void Form_KeyPress(int& KeyAscii) override { (void)KeyAscii; }
};

}  // namespace registers
