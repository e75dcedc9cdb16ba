#include "security/screens/users/frm_ChangePass.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/secrets/VoqCripto.h"
#include "security/users/user_password.h"
#include "security/users/user_store.h"

using security::kMessageTitle;

namespace {

void focus_selected(ui::TextBox& box) { Voq_Proc::SafeSetFocus(&box); }

}  // namespace

frm_ChangePass::frm_ChangePass() : ui::Form("frm_ChangePass") {
  for (ui::TextBox* box : {&txtActuPass, &txtNewPass, &txtConfirmation}) box->SetPasswordChar("*");
  txtActuPass.SetMaxLength(VoqCripto::kMaxPasswordLength);
  txtNewPass.SetMaxLength(VoqCripto::kMaxPasswordLength);
  txtConfirmation.SetMaxLength(VoqCripto::kMaxPasswordLength);
  ui::Placement(*this)
      .field(lblActuPass, txtActuPass)
      .field(lblNewPass, txtNewPass)
      .field(lblConfirmation, txtConfirmation)
      .buttons({cmdOk, cmdCancel});
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  // Enter confirms the change and Esc closes, as in the program's other small dialogs.
  cmdOk.SetDefault(true);
  cmdCancel.SetCancel(true);
}

void frm_ChangePass::Form_Load() {
  const std::string login = security::login_of(cuse_pkey_);
  if (!login.empty())
    SetCaption(" Alteração De Senha (" + login + ")");
  else
    SetCaption(" Alteração De Senha");
}

// The typed current password against the stored one (the password column the session lock and
// the supervisor validation check too). Nothing stored lets only a blank typed text pass.
bool frm_ChangePass::current_password_matches() {
  const security::PasswordCheck check = security::check_user_password(
      Session().Connection(), cuse_pkey_, txtActuPass.Text(), security::PasswordColumn::Legacy);
  if (check == security::PasswordCheck::NothingStored) return vb::Trim(txtActuPass.Text()).empty();
  return check == security::PasswordCheck::Match;
}

// Both columns in one statement, so a failure leaves the old password whole. False when the
// user's row is gone.
bool frm_ChangePass::write_new_password() {
  const std::string password = vb::Trim(txtNewPass.Text());
  if (!security::set_user_password(Session().Connection(), cuse_pkey_, password)) return false;
  // The database switch logs in again with the session password: the old one would be
  // refused there and end the program.
  if (cuse_pkey_ == Session().UserKey) Session().UserPassword = VoqCripto::comparable(password);
  return true;
}

void frm_ChangePass::cmdOk_Click() {
  if (ui::MsgBox(security::kChangeConfirmText, ui::vbYesNo + ui::vbQuestion, kMessageTitle) !=
      ui::vbYes)
    return;
  for (;;) {
    try {
      if (!change()) return;
      break;
    } catch (const ui::EndProgram&) {
      throw;
    } catch (const std::exception&) {
      // Logged and shown; unless the user retries, the dialog stays open with no change.
      if (Marn_Generic::HandleError(true, false, "frm_ChangePass.cmdOk_Click()") !=
          Marn_Generic::kErrorRetry)
        return;
    }
  }
  ui::MsgBox(security::kPasswordChangedText, ui::vbInformation, kMessageTitle);
  success_ = true;
  Hide();
}

bool frm_ChangePass::change() {
  if (!current_password_matches()) {
    ui::MsgBox(security::kCurrentPasswordWrongText, ui::vbExclamation, kMessageTitle);
    focus_selected(txtActuPass);
    return false;
  }
  const std::string new_password = vb::Trim(txtNewPass.Text());
  // A blank password would let anyone in as this user; a longer one could never be typed back.
  if (new_password.empty() || VoqCripto::too_long(new_password)) {
    ui::MsgBox(
        new_password.empty() ? security::kEmptyNewPasswordText : security::kPasswordTooLongText,
        ui::vbExclamation, kMessageTitle);
    txtNewPass.SetText("");
    txtConfirmation.SetText("");
    focus_selected(txtNewPass);
    return false;
  }
  if (const std::string refusal =
          security::short_password_refusal(Session().Connection(), new_password);
      !refusal.empty()) {
    ui::MsgBox(refusal, ui::vbExclamation, kMessageTitle);
    txtNewPass.SetText("");
    txtConfirmation.SetText("");
    focus_selected(txtNewPass);
    return false;
  }
  if (new_password != vb::Trim(txtConfirmation.Text())) {
    ui::MsgBox(security::kNotConfirmedText, ui::vbExclamation, kMessageTitle);
    txtConfirmation.SetText("");
    focus_selected(txtConfirmation);
    return false;
  }
  if (new_password == vb::Trim(txtActuPass.Text())) {
    ui::MsgBox(security::kSamePasswordText, ui::vbExclamation, kMessageTitle);
    txtNewPass.SetText("");
    txtConfirmation.SetText("");
    focus_selected(txtNewPass);
    return false;
  }
  return write_new_password();  // false: the user's row is gone, nothing to change
}

void frm_ChangePass::cmdCancel_Click() {
  success_ = false;
  Hide();
}

namespace security {

bool ShowChangePassword(const std::string& user_key) {
  frm_ChangePass dialog;
  dialog.Cuse_Pkey(user_key);
  dialog.ShowModal();
  const bool changed = dialog.Success();
  if (dialog.loaded()) dialog.Unload();
  return changed;
}

}  // namespace security
