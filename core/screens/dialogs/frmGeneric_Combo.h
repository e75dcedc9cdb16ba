// frmGeneric_Combo: the generic one-choice dialog. The caller sets the caption, the message of
// panMessage and the entries of cboGeneric (a drop-down list, or an editable combo when its
// style says so), shows it modally and reads Sucess and cboGeneric. Confirming with no choice
// is refused, unless Permitir_Vazio allows it; both buttons only hide the dialog, so the
// caller can read it before unloading it.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/task_dialog.h"

class frmGeneric_Combo : public ui::Form {
 public:
  frmGeneric_Combo();

  bool Sucess() const { return sucess_; }
  void Permitir_Vazio(bool allow) { permitir_vazio_ = allow; }

  ui::Panel panMessage{this, "panMessage"};
  ui::ComboBox cboGeneric{this, "cboGeneric", ui::vbComboDropdownList};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool nothing_chosen() const;

  bool sucess_ = false;
  bool permitir_vazio_ = false;
};
