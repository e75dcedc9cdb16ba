#include "security/screens/login/frmBloqueio.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/session/frmEnd.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/screens/login/frmFilial_Preferencial.h"
#include "security/secrets/VoqCripto.h"
#include "security/users/user_password.h"
#include "security/users/user_store.h"

namespace {

constexpr int kChildWindowsClosed = 50;

}  // namespace

frmBloqueio::frmBloqueio() : ui::Form("frmBloqueio") {
  SetCaption("Bloqueio");
  SetKeyPreview(true);
  txtPass.SetPasswordChar("*");
  txtPass.SetMaxLength(VoqCripto::kMaxPasswordLength);
  lblMensagem.SetVisible(false);
  lblSaudacao.SetAlignment(ui::vbCenter);
  lblMensagem.SetAlignment(ui::vbCenter);
  ui::Placement(*this)
      .wide(picLabel_Top)
      .wide(lblSaudacao)
      .field(lblUser, txtUser)
      .field(lblPass, txtPass)
      .buttons({cmdDesbloquear, cmdSair})
      .wide(lblMensagem)
      .wide(picLabel_Bottom);
  cmdDesbloquear.Click = [this] { cmdDesbloquear_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

void frmBloqueio::Form_Load() {
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* background = main->pic_1024_768()) SetPicture(background->Picture());
  }
  const vb::DateTime now = Marn_Generic::GetServerDate();
  std::string greeting = vb::Replace(security::kLockGreeting, "{0}", Session().UserName);
  greeting = vb::Replace(greeting, "{1}",
                         vb::Format(now, "Short Date") + " " + vb::Format(now, "Long Time"));
  lblSaudacao.SetCaption(greeting);
  // Only the session's own user can unlock: his login stands in the box, which cannot be
  // edited. A user whose row is gone leaves it empty, and then only "Sair" leaves.
  txtUser.SetText(vb::Trim(security::login_of(Session().UserKey)));
  txtUser.SetEnabled(false);
}

void frmBloqueio::focus_password() { Voq_Proc::SafeSetFocus(&txtPass); }

void frmBloqueio::Form_Activate() { focus_password(); }

void frmBloqueio::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  lblMensagem.SetVisible(false);
  if (!ActiveControl()) focus_password();
  if (ActiveControl() != &txtPass) return;
  if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    cmdDesbloquear_Click();
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    focus_password();
  }
}

void frmBloqueio::ShowMensagem(const std::string& text) {
  lblMensagem.SetCaption(text);
  lblMensagem.SetVisible(true);
}

void frmBloqueio::cmdDesbloquear_Click() {
  bool unlocked = false;
  try {
    unlocked = unlock();
  } catch (const ui::EndProgram&) {
    throw;
  } catch (const std::exception&) {
    // Logged and shown; the screen stays locked for another try.
    Marn_Generic::HandleError(true, false, "frmBloqueio.cmdDesbloquear_Click()");
    ui::Screen::SetMousePointer(ui::vbDefault);
    focus_password();
    return;
  }
  if (!unlocked) return;
  Unload();
  if (core::MainWindowServices* main = core::main_window()) main->Make_Menu();
}

// True when the session's user typed his password and his values were read again.
bool frmBloqueio::unlock() {
  const std::string login = vb::UCase(vb::Trim(txtUser.Text()));
  if (vb::Trim(txtPass.Text()).empty() || login.empty()) {
    ShowMensagem(security::kUnlockEmptyText);
    focus_password();
    return false;
  }
  const std::optional<security::LoginUser> user = security::active_user_by_login(login);
  if (!user || security::check_user_password(Session().Connection(), user->key, txtPass.Text(),
                                             security::PasswordColumn::Legacy) !=
                   security::PasswordCheck::Match) {
    ShowMensagem(security::kUnlockRefusedText);
    focus_password();
    return false;
  }
  SessionContext& s = Session();
  s.UserKey = user->key;
  s.EmployeeKey = user->employee;
  // The login name, as the login keeps it, so that a database switch can still log in again.
  s.UserLogin = vb::UCase(user->login);
  s.UserName = s.UserLogin;
  s.BranchCode = frmFilial_Preferencial::Choose_Branch(s.UserKey);
  return true;
}

void frmBloqueio::cmdSair_Click() {
  bool leave = false;
  {
    frmEnd confirm;
    confirm.ShowModal();
    leave = confirm.Success();
    if (confirm.loaded()) confirm.Unload();
  }
  if (!leave) return;
  // The program ends from here: the main window's own closing does not run.
  try {
    if (Cls_Trevandolio* session = session_object()) session->Encerrar_Sessao();
  } catch (const std::exception&) {
    // The session row keeps its open end; nothing else can be done for it now.
  }
  mod_Shared::release_session_objects();
  core::MainWindowServices* main = core::main_window();
  ui::Form* main_form = main ? main->form() : nullptr;
  const std::vector<ui::Form*> forms = ui::host().forms();
  for (ui::Form* form : forms) {
    const std::vector<ui::Form*>& now = ui::host().forms();
    if (form == main_form || std::find(now.begin(), now.end(), form) == now.end()) continue;
    try {
      form->Unload();
    } catch (const std::exception&) {
      // A window that fails to close goes with the program.
    }
  }
  try {
    Session().set_connection(nullptr);
  } catch (const std::exception&) {
  }
  ui::End();
}

namespace security {

void LockSession() {
  Marn_Generic::BusyWork busy(kLockBusyText);
  core::MainWindowServices* main = core::main_window();
  ui::Form* main_form = main ? main->form() : nullptr;
  for (int i = 0; i < kChildWindowsClosed && main_form; ++i) {
    try {
      if (ui::Form* child = main_form->ActiveForm()) child->Unload();
    } catch (const ui::EndProgram&) {
      throw;
    } catch (const std::exception&) {
      // A window that cannot close stays open under the lock screen.
    }
  }
  busy.end();
  frmBloqueio lock;
  lock.ShowModal();
}

}  // namespace security
