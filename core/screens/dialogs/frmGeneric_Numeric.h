// frmGeneric_Numeric: the generic one-number dialog. The caller sets the caption, the prompt
// of panMessage and may give txtValor a display format ("####0"), shows it modally and reads
// Sucess and txtValor. OK (or Enter) accepts any number; the close button (or Esc) gives
// Sucess False. Both only hide the dialog.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"

class frmGeneric_Numeric : public ui::Form {
 public:
  frmGeneric_Numeric();

  bool Sucess() const { return sucess_; }

  ui::Panel panMessage{this, "panMessage"};
  ui::NumericEdit txtValor{this, "txtValor"};
  ui::CommandButton cmdOk{this, "cmdOk", "&OK"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool sucess_ = false;
};
