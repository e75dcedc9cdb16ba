#include "security/screens/login/frmValidateUser.h"

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/supervisor_check.h"
#include "security/secrets/VoqCripto.h"

namespace {}  // namespace

frmValidateUser::frmValidateUser() : ui::Form("frmValidateUser") {
  SetCaption("Validação de Usuário");
  SetKeyPreview(true);
  txtPass.SetPasswordChar("*");
  txtPass.SetMaxLength(VoqCripto::kMaxPasswordLength);
  ui::Placement(*this)
      .wide(lblMsg)
      .field(lblUser, txtUser)
      .field(lblPass, txtPass)
      .buttons({cmdOk, cmdCancel});
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmValidateUser::cmdOk_Click() {
  validate_user_pkey_.clear();
  security::SupervisorRequest request;
  request.typed_user = txtUser.Text();
  request.typed_password = txtPass.Text();
  request.not_check_skill = not_check_skill_;
  request.forced_branch = forced_branch_;
  request.company = Session().CompanyCode;
  request.branch = Session().BranchCode;
  request.employee_prefix = vb::Trim(Marn_Generic::GetSetting("EMPL_PREFIX"));
  const security::SupervisorResult result =
      security::check_supervisor(Session().Connection(), request);
  if (!result.password_matched) {
    success_ = false;
    ui::MsgBox(security::kSupervisorRefusedText, ui::vbExclamation, security::kMessageTitle);
    return;
  }
  allow_direct_sell_ = result.allow_direct_sell;
  allow_reopen_card_ = result.allow_reopen_card;
  success_ = result.confirmed;
  validate_user_pkey_ = result.user_key;
  Hide();
}

void frmValidateUser::cmdCancel_Click() {
  success_ = false;
  Hide();
}

void frmValidateUser::move_focus(bool forward) {
  focus_next(forward);
  if (auto* box = dynamic_cast<ui::TextBox*>(ActiveControl())) {
    box->SetSelStart(0);
    box->SetSelLength(static_cast<int>(vb::Len(box->Text())));
  }
}

void frmValidateUser::Form_KeyDown(int& KeyCode, int Shift) {
  if (Shift != 0) return;
  if (KeyCode == ui::vbKeyReturn) {
    const bool in_password = ActiveControl() == &txtPass;
    KeyCode = 0;
    if (in_password) {
      cmdOk_Click();
    } else {
      move_focus(true);
    }
  } else if (KeyCode == ui::vbKeyEscape) {
    const bool in_user = ActiveControl() == &txtUser;
    KeyCode = 0;
    if (in_user) {
      cmdCancel_Click();
    } else {
      move_focus(false);
    }
  }
}

// Shows a fresh validation dialog and keeps who confirmed and his two permission flags.
bool Cls_Security::ValidateUser(bool NotCheckSkill, std::string_view sForcar_Usuario_Filial) {
  frmValidateUser dialog;
  dialog.Load();
  dialog.NotCheckSkill(NotCheckSkill);
  dialog.Forcar_Usuario_Filial(std::string(sForcar_Usuario_Filial));
  dialog.ShowModal();
  const bool result = dialog.Sucess();
  validate_user_pkey_ = dialog.ValidateUserPkey();
  allow_direct_sell_ = dialog.Allow_DirectSell();
  allow_reopen_card_ = dialog.Allow_ReopenCard();
  dialog.Unload();
  return result;
}
