// frmMemo: the generic long-text dialog (caption " Observações" unless the caller sets one).
// The caller may preset txtMemo (or make it read-only to show a text only), shows it modally,
// reads Sucess (True after cmdSave) and the text of txtMemo, then unloads it. Both buttons and
// the close box only hide it.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"

class frmMemo : public ui::Form {
 public:
  frmMemo();

  bool Sucess() const { return sucess_; }

  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  void cmdSave_Click();
  void cmdCancel_Click();

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool sucess_ = false;
};
