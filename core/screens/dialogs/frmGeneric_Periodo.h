// frmGeneric_Periodo: the generic period dialog. Both dates start at the current date and time
// when it loads; the caller sets the caption and the prompt of panMessage (it may disable
// cmdFechar), shows it modally and reads Sucess, Data_Inicial and Data_Final.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/vb/datetime.h"

class frmGeneric_Periodo : public ui::Form {
 public:
  frmGeneric_Periodo();

  bool Sucess() const { return sucess_; }
  vb::DateTime Data_Inicial() const;
  vb::DateTime Data_Final() const;

  ui::Panel panMessage{this, "panMessage"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool sucess_ = false;
};
