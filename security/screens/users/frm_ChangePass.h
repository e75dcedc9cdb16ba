// frm_ChangePass: the session user changes his own password. The current password is checked
// against the stored one, the new one must be typed twice alike and differ from the current
// one; it is then kept, hashed, in both password columns of the user's row at once. The
// dialog hides itself after a change or "Fechar"; the opener reads Success.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"

namespace security {

inline constexpr const char* kChangeConfirmText = "Confirma alteração de senha?";
inline constexpr const char* kCurrentPasswordWrongText = "A senha atual não confere";
inline constexpr const char* kNotConfirmedText = "Senha não confirmada corretamente";
inline constexpr const char* kSamePasswordText =
    "A nova senha não pode ser igual à senha anterior.";
inline constexpr const char* kPasswordChangedText = "Senha alterada com sucesso.";

}  // namespace security

class frm_ChangePass : public ui::Form {
 public:
  frm_ChangePass();

  // The user whose password is changed; set before the dialog is shown.
  void Cuse_Pkey(std::string key) { cuse_pkey_ = std::move(key); }
  bool Success() const { return success_; }

  ui::Label lblActuPass{this, "lblActuPass", "&Senha Atual:"};
  ui::TextBox txtActuPass{this, "txtActuPass"};
  ui::Label lblNewPass{this, "lblNewPass", "&Nova Senha:"};
  ui::TextBox txtNewPass{this, "txtNewPass"};
  ui::Label lblConfirmation{this, "lblConfirmation", "&Confirma:"};
  ui::TextBox txtConfirmation{this, "txtConfirmation"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Alterar!"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "Fechar"};

  void cmdOk_Click();
  void cmdCancel_Click();

 protected:
  void Form_Load() override;

 private:
  // The checks and the write of one press; false when a check refused or nothing was written.
  bool change();
  bool current_password_matches();
  bool write_new_password();

  std::string cuse_pkey_;
  bool success_ = false;
};

namespace security {

// Opens a fresh password change dialog for the user, modally, and returns whether the password
// was changed. Each opening starts with empty fields, so no typed password outlives it.
bool ShowChangePassword(const std::string& user_key);

}  // namespace security
