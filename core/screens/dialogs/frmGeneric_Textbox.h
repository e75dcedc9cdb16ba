// frmGeneric_Textbox: the generic one-text dialog. The caller sets the caption, the prompt of
// panMessage and may preset txtInformacao (its text, its maximum length), shows it modally and
// reads Sucess and txtInformacao. OK (or Enter) refuses a blank text with "Conteúdo inválido."
// and otherwise keeps the text trimmed; the close button (or Esc) gives Sucess False. Both
// only hide the dialog.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

class frmGeneric_Textbox : public ui::Form {
 public:
  frmGeneric_Textbox();

  bool Sucess() const { return sucess_; }

  ui::Panel panMessage{this, "panMessage"};
  ui::TextBox txtInformacao{this, "txtInformacao"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool sucess_ = false;
};
