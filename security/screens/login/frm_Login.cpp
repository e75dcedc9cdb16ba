#include "security/screens/login/frm_Login.h"

#include <exception>
#include <memory>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "security/login/login_check.h"
#include "security/login/login_throttle.h"
#include "security/login/session_store.h"
#include "security/login/session_values.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/login/frmFilial_Preferencial.h"
#include "security/screens/security_services.h"
#include "security/screens/users/frm_ChangePass.h"
#include "security/secrets/VoqCripto.h"
#include "security/users/user_store.h"

using security::kMessageTitle;

namespace {

constexpr const char* kFormName = "frm_Login";
constexpr const char* kDeniedInstruction = "Acesso Negado";

void focus(ui::Control& control) {
  if (control.can_take_focus()) control.SetFocus();
}

}  // namespace

frm_Login::frm_Login() : ui::Form(kFormName) {
  SetCaption(security::kLoginCaption);
  SetKeyPreview(true);
  txtPass.SetPasswordChar("*");
  txtPass.SetMaxLength(VoqCripto::kMaxPasswordLength);
  txtSQL_Pass.SetPasswordChar("*");
  grpConexao.SetVisible(false);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  cmdConexao.Click = [this] { cmdConexao_Click(); };
  cboDatabase.Click = [this] { cboDatabase_Click(); };
  tmrLogin.Tick = [this] {
    // Once, two seconds after loading: the window comes to the front.
    tmrLogin.SetEnabled(false);
    if (Visible()) user_activate();
  };
  layout_controls();
}

void frm_Login::layout_controls() {
  ui::Placement(*this).wide(grpFundo);
  ui::Placement(grpFundo)
      .wide(lblTitulo)
      .wide(lblCaption)
      .wide(grpCima)
      .buttons({cmdConexao, cmdOk, cmdCancel})
      .wide(lblStatus);
  ui::Placement(grpCima).field(lblDatabase, cboDatabase).wide(grpConexao).wide(grpLogin);
  ui::Placement(grpConexao)
      .field(lblSQL_Address, txtSQL_Address)
      .field(lblSQL_Database, txtSQL_Database)
      .field(lblSQL_User, txtSQL_User)
      .field(lblSQL_Pass, txtSQL_Pass);
  ui::Placement(grpLogin).field(lblUser, txtUser).field(lblPass, txtPass);
  // The tab order: the database, the user, the password, the buttons.
  int index = 0;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cboDatabase, &txtSQL_Address, &txtSQL_Database, &txtSQL_User, &txtSQL_Pass, &txtUser,
           &txtPass, &cmdOk, &cmdCancel, &cmdConexao})
    c->SetTabIndex(index++);
}

std::string frm_Login::database_of_entry(const ui::ComboBox& combo, int index) {
  if (index < 0) index = combo.ListIndex();
  if (index < 0 || index >= combo.ListCount()) return {};
  return ui::key_of(combo, index);
}

void frm_Login::Form_Load() {
  lblCaption.SetCaption("VoqMarn® 5.0 - BUILD: " + Session().BuildText);
  show_status("Estação: " + Session().Computer);
  bDefaultEscHandler = false;
  fill_database_list();
  // What the last login on this workstation left; a position the list no longer has keeps
  // the first entry.
  txtUser.SetText(core::GetUserSetting(core::kUserSettingsApp, core::kLoginUserKey, kFormName, ""));
  const double position = vb::Val(
      core::GetUserSetting(core::kUserSettingsApp, core::kLoginDatabaseKey, kFormName, "0"));
  if (position >= 0 && position < cboDatabase.ListCount())
    cboDatabase.SetListIndex(static_cast<int>(position));
}

void frm_Login::fill_database_list() {
  cboDatabase.Clear();
  databases_.clear();
  if (Cls_Trevandolio* session = session_object()) {
    for (const clsDatabase& entry : session->Databases()) {
      databases_.push_back(entry);
      ui::add_keyed(cboDatabase, vb::UCase(entry.Nome), vb::UCase(vb::Trim(entry.BancoDados)));
    }
  }
  if (cboDatabase.ListCount() > 0) cboDatabase.SetListIndex(0);
}

void frm_Login::cboDatabase_Click() {
  const int i = cboDatabase.ListIndex();
  if (i < 0 || i >= static_cast<int>(databases_.size())) {
    txtSQL_Address.SetText("NOT FOUND!");
    txtSQL_Database.SetText("NOT FOUND!");
    txtSQL_User.SetText("sa");
    txtSQL_Pass.SetText("");
    return;
  }
  const clsDatabase& entry = databases_[static_cast<size_t>(i)];
  txtSQL_Address.SetText(entry.Servidor);
  txtSQL_Database.SetText(entry.BancoDados);
  txtSQL_User.SetText(entry.Usuario);
  txtSQL_Pass.SetText(entry.Senha);
}

void frm_Login::Form_Activate() { focus(vb::Trim(txtUser.Text()).empty() ? txtUser : txtPass); }

void frm_Login::cmdConexao_Click() {
  cmdConexao.SetVisible(false);
  grpConexao.SetVisible(true);
  focus(txtUser);
}

void frm_Login::cmdCancel_Click() {
  success_ = false;
  Hide();
}

void frm_Login::move_focus(bool forward, bool select) {
  Marn_Generic::MoveFocus(*this, ActiveControl(), forward ? 2 : 1, select);
}

void frm_Login::HandleEsc() { move_focus(false, false); }

void frm_Login::Form_KeyDown(int& KeyCode, int Shift) {
  if (Shift != 0) return;
  ui::Control* const from = ActiveControl();
  if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    // A button takes its own Enter.
    if (dynamic_cast<ui::CommandButton*>(from)) {
      static_cast<ui::CommandButton*>(from)->user_click();
      return;
    }
    move_focus(true, true);
    if (from == &cboDatabase) {
      cmdOk_Click();
      focus(txtUser);
    } else if (from == &txtPass || from == &txtSQL_Address || from == &txtSQL_Database ||
               from == &txtSQL_User || from == &txtSQL_Pass) {
      cmdOk_Click();
    }
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    move_focus(false, true);
  }
}

void frm_Login::show_status(const std::string& text) {
  lblStatus.SetCaption(text);
  if (ui::current_host()) ui::DoEvents();
}

void frm_Login::set_busy(bool busy) {
  cmdOk.SetEnabled(!busy);
  cmdCancel.SetEnabled(!busy);
  grpCima.SetEnabled(!busy);
  ui::Screen::SetMousePointer(busy ? ui::vbHourglass : ui::vbDefault);
}

int frm_Login::show_task_dialog(const std::string& instruction, const std::string& content,
                                const std::string& details, int main_icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, details, kMessageTitle,
                                  Voq_Proc::kTaskDialogFooter, ui::tdbOK, main_icon,
                                  ui::tdiInformation);
}

void frm_Login::restore_for_retry() {
  set_busy(false);
  focus(txtUser);
}

void frm_Login::refuse(const std::string& text) {
  ui::Screen::SetMousePointer(ui::vbDefault);
  show_status("Estação: " + Session().Computer);
  show_task_dialog(kDeniedInstruction, text, "", ui::tdiShield);
  set_busy(false);
  // The login name stays for another try; the refused password goes and its box takes the focus.
  txtPass.SetText("");
  focus(vb::Trim(txtUser.Text()).empty() ? txtUser : txtPass);
}

// --- The OK action --------------------------------------------------------------------------

void frm_Login::cmdOk_Click() {
  set_busy(true);
  if (cboDatabase.ListIndex() < 0) {
    show_task_dialog("ATENÇÃO!", security::kNoDatabaseText, "", ui::tdiError);
    ui::End();
  }
  connect_if_needed();
  for (;;) {
    try {
      if (!complete_login()) return;
      break;
    } catch (const ui::EndProgram&) {
      throw;
    } catch (const std::exception&) {
      // A statement the login runs itself failed: logged and shown, and nobody is let in
      // unless a retry gets through.
      success_ = false;
      if (Marn_Generic::HandleError(true, false, "frm_Login.cmdOk_Click()") ==
          Marn_Generic::kErrorRetry)
        continue;
      if (Visible()) restore_for_retry();
      return;
    }
  }
  ui::Screen::SetMousePointer(ui::vbDefault);
}

bool frm_Login::complete_login() {
  if (!validate_user()) return false;
  renew_expired_password();
  show_status("Inicializando...");
  set_session_values();
  if (cash_desk_logon_ && !check_cash_desk()) return false;
  user_pkey_ = Session().UserKey;
  success_ = true;
  remember_choice();
  Hide();
  choose_branch();
  set_branch_values();
  return true;
}

void frm_Login::connect_if_needed() {
  SessionContext& session = Session();
  if (database_of_entry(cboDatabase) == vb::UCase(vb::Trim(session.Database)) &&
      session.has_connection())
    return;
  show_status("Conectando-se ao banco de dados...");
  session.set_connection(nullptr);
  session.Database = vb::Trim(txtSQL_Database.Text());
  const std::string server = vb::Trim(txtSQL_Address.Text());
  const std::string user = vb::Trim(txtSQL_User.Text());
  const std::string password = vb::Trim(txtSQL_Pass.Text());
  Cls_Security security;
  session.ConnectionString =
      security.GetConnString_DB(session.Database, false, server, user, password);
  try {
    session.set_connection(std::make_unique<db::Connection>(
        db::ConnectionParams{server, session.Database, user, password}));
  } catch (const std::exception& e) {
    show_task_dialog("ATENÇÃO!", security::kConnectFailedText, e.what(), ui::tdiError);
    ui::End();
  }
  Marn_Generic::ResetTransactionState();
}

bool frm_Login::validate_user() {
  db::Connection& conn = Session().Connection();
  const std::string login = txtUser.Text();
  const std::chrono::milliseconds wait =
      security::login_wait(security::refused_logins(conn, login, Session().Computer));
  if (wait.count() > 0) {
    const long seconds = static_cast<long>((wait.count() + 999) / 1000);
    show_status(vb::Replace(security::kLoginWaitText, "{0}", std::to_string(seconds)));
    security::wait_responsive(wait);
  }
  show_status("Validando usuário...");
  const security::LoginCheck check = security::check_login(conn, login, txtPass.Text());
  if (!check.accepted()) {
    security::record_refused_login(conn, login, {}, Session().Computer, check.refusal_text());
    refuse(check.refusal_text());
    return false;
  }
  security::clear_refused_logins(conn, login, Session().Computer);
  user_pkey_ = check.user_key;
  user_alia_ = check.alia;
  session_password_ = check.session_password;
  return true;
}

// In one installation the users must change their password in the last days of each month
// when the last change is more than 20 days old.
void frm_Login::renew_expired_password() {
  if (security::must_change_password(user_pkey_)) {
    change_password_now(security::kGeneratedPasswordText);
    security::clear_password_change_demand(user_pkey_);
    return;
  }
  if (vb::UCase(Session().Database) != security::kExpiryDatabase) return;
  const vb::DateTime today = vb::Date();
  if (vb::Day(today) < 26) return;
  const db::Value changed = security::password_changed_on(user_pkey_);
  const vb::DateTime last_change =
      changed.is_empty() || changed.is_null() ? vb::DateSerial(1900, 1, 1) : changed.to_date();
  if (vb::DateDiff("d", last_change, today) <= 20) return;

  change_password_now(security::kExpiredText);
}

// The user is told why and changes his password before he goes on; giving up ends the program.
void frm_Login::change_password_now(const char* why) {
  ui::MsgBox(why, ui::vbInformation, kMessageTitle);
  Session().UserKey = user_pkey_;
  ui::Screen::SetMousePointer(ui::vbDefault);
  if (!security::ShowChangePassword(user_pkey_)) ui::End();
  session_password_ = Session().UserPassword;  // the new password, for the database switch
  ui::Screen::SetMousePointer(ui::vbHourglass);
  security::stamp_password_change(user_pkey_);
}

void frm_Login::set_session_values() {
  SessionContext& s = Session();
  s.CompanyCode = "01";
  s.SiteCode = "001";
  s.UserKey = user_pkey_;
  s.UserLogin = vb::UCase(vb::Trim(txtUser.Text()));
  s.UserName = s.UserLogin;
  s.UserPassword = session_password_;
  security::fill_user_session_values();
}

bool frm_Login::check_cash_desk() {
  // The employee key as stored: the cash desk and seller rows are keyed by it.
  if (security::is_cashier_and_seller(security::employee_of(user_pkey_))) return true;
  ui::MsgBox(security::kNotCashierText, ui::vbExclamation, kMessageTitle);
  restore_for_retry();
  ui::Screen::SetMousePointer(ui::vbDefault);
  return false;
}

void frm_Login::remember_choice() {
  try {
    core::SaveUserSetting(core::kUserSettingsApp, core::kLoginUserKey, kFormName,
                          vb::Trim(txtUser.Text()));
    core::SaveUserSetting(core::kUserSettingsApp, core::kLoginDatabaseKey, kFormName,
                          std::to_string(cboDatabase.ListIndex()));
  } catch (const std::exception&) {
    // Only a convenience for the next login.
  }
}

void frm_Login::choose_branch() {
  SessionContext& s = Session();
  s.CanSwitchBranch = security::may_switch_branch(s.UserKey);
  s.BranchCode = frmFilial_Preferencial::Choose_Branch(s.UserKey);
}

void frm_Login::set_branch_values() {
  security::fill_branch_session_values();
  if (Session().BranchState.empty()) {
    ui::MsgBox(security::kNoStateText, ui::vbCritical, kMessageTitle);
    ui::End();
  }
}
