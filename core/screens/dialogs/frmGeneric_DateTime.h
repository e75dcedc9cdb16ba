// frmGeneric_DateTime: the generic date-and-time dialog. The caller sets the caption, the
// prompt of panMessage and the values of dtpData and dtpHora (it may hide the time, or set the
// earliest date), shows it modally and reads Sucess and the pickers. OK accepts any value; the
// close button gives Sucess False. Both only hide the dialog.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"

class frmGeneric_DateTime : public ui::Form {
 public:
  frmGeneric_DateTime();

  bool Sucess() const { return sucess_; }

  ui::Panel panMessage{this, "panMessage"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::DatePicker dtpHora{this, "dtpHora"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool sucess_ = false;
};
