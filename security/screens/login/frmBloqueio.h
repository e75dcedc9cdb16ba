// frmBloqueio: the lock screen. It covers the main window while the user is away; only the
// session's own user can unlock it, with his password, after which his values are read again,
// the branch is chosen again and the main window's menu is rebuilt. The other way out ends the
// program, after the exit confirmation. Locking and unlocking write nothing to the database.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/text_box.h"

namespace security {

inline constexpr const char* kLockGreeting = "Estação bloqueada por {0} às {1}";
inline constexpr const char* kUnlockEmptyText =
    "Informe o usuário e senha para desbloquear a sessão.";
inline constexpr const char* kUnlockRefusedText = "Usuário ou senha inválido.";
inline constexpr const char* kLockBusyText = "Bloquando sessão...";

// The main window's lock command: closes the open child windows (up to fifty, each may refuse)
// under the busy state and shows the lock screen modally; returns once it was unlocked.
void LockSession();

}  // namespace security

class frmBloqueio : public ui::Form {
 public:
  frmBloqueio();

  ui::PictureBox picLabel_Top{this, "picLabel_Top"};
  ui::Label lblSaudacao{this, "lblSaudacao", security::kLockGreeting};
  ui::Label lblUser{this, "lblUser", "Usuário:"};
  ui::TextBox txtUser{this, "txtUser"};
  ui::Label lblPass{this, "lblPass", "&Senha:"};
  ui::TextBox txtPass{this, "txtPass"};
  ui::CommandButton cmdDesbloquear{this, "cmdDesbloquear", "Desbloquear"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};
  ui::Label lblMensagem{this, "lblMensagem"};
  ui::PictureBox picLabel_Bottom{this, "picLabel_Bottom"};

  void cmdDesbloquear_Click();
  void cmdSair_Click();
  // Every message of the lock screen: in the message label, never a message box.
  void ShowMensagem(const std::string& text);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void focus_password();
  bool unlock();
};
