// frmValidateUser: the supervisor validation dialog ("Validação de Usuário"). Another user
// types his login (or an employee code after the employee prefix) and password to confirm an
// operation; the dialog stays open after a wrong entry and closes once a password matched,
// telling whether that user confirmed. Cls_Security::ValidateUser shows a fresh one per call.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"

class frmValidateUser : public ui::Form {
 public:
  frmValidateUser();

  void Forcar_Usuario_Filial(std::string branch) { forced_branch_ = std::move(branch); }
  void NotCheckSkill(bool not_check_skill) { not_check_skill_ = not_check_skill; }
  bool Sucess() const { return success_; }
  bool Allow_ReopenCard() const { return allow_reopen_card_; }
  bool Allow_DirectSell() const { return allow_direct_sell_; }
  const std::string& ValidateUserPkey() const { return validate_user_pkey_; }

  ui::Label lblMsg{this, "lblMsg", "Entre com usuário a senha para liberar a operação:"};
  ui::Label lblUser{this, "lblUser", "&Usuário:"};
  ui::TextBox txtUser{this, "txtUser"};
  ui::Label lblPass{this, "lblPass", "&Senha:"};
  ui::TextBox txtPass{this, "txtPass"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Validar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  void cmdOk_Click();
  void cmdCancel_Click();

 protected:
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void move_focus(bool forward);

  std::string forced_branch_;
  bool not_check_skill_ = false;
  bool success_ = false;
  bool allow_reopen_card_ = false;
  bool allow_direct_sell_ = false;
  std::string validate_user_pkey_;
};
