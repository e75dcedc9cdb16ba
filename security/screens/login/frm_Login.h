// frm_Login: the gate of the program. The user picks one of the configured databases (or types
// the connection values), types his login name and password and presses "&Login". The OK
// action connects the session to the chosen database, checks the user and his password, asks
// for a new password where it expired, sets the session values every area reads, checks a
// cash-desk operator when asked, lets the user choose his branch and checks the company's
// state. A refusal leaves the dialog open for another try; a failure to connect, or no
// database at all, ends the program. Cls_Security::Login shows a fresh dialog per call.
#pragma once

#include <string>
#include <vector>

#include "core/session/clsDatabase.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "security/login/session_values.h"

namespace security {

inline constexpr const char* kLoginCaption = "Voq Zuzadevu VoqMarn® 5.0 - Login de Entrada";
inline constexpr const char* kNoDatabaseText =
    "Nenhum banco de dados foi configurado para acesso. Contacte o suporte técnico.";
inline constexpr const char* kConnectFailedText =
    "Não foi possível estabelecer conexão com o servidor de dados SQL. O sistema irá encerrar.";
inline constexpr const char* kExpiredText =
    "A sua senha expirou e precisa ser alterada. Clique em OK para alterá-la agora.";
inline constexpr const char* kGeneratedPasswordText =
    "A sua senha foi gerada na instalação e precisa ser trocada no primeiro acesso. Clique em OK "
    "para alterá-la agora.";
// Shown while a login name refused too often waits for its next try.
inline constexpr const char* kLoginWaitText =
    "Muitas tentativas recusadas: aguarde {0} segundos para tentar novamente...";
inline constexpr const char* kNotCashierText =
    "Este usuário não está habilitado como um operador de caixa.";
inline constexpr const char* kNoStateText =
    "A unidade de federação do emitente não está corretamente definida. Cadastre corretamente "
    "os dados da empresa.";
// The database whose users must renew their password at the end of each month.
inline constexpr const char* kExpiryDatabase = "QIX_SOVRENA";

}  // namespace security

class frm_Login : public ui::Form {
 public:
  frm_Login();

  void CashDesk_Logon(bool cash_desk) { cash_desk_logon_ = cash_desk; }
  // A dialog loaded ahead of the start's last steps takes what they set since: the station, the
  // databases of the setup file, the last login's name and database.
  void Refill() { Form_Load(); }
  bool Sucess() const { return success_; }
  const std::string& UserPkey() const { return user_pkey_; }
  const std::string& UserAlia() const { return user_alia_; }

  // The master-data form contract's field: Esc is this form's own (HandleEsc), not the
  // shared default.
  bool bDefaultEscHandler = true;

  // The OK action; Cls_Security::Login also runs it directly for an automatic login.
  void cmdOk_Click();
  void cmdCancel_Click();
  void cmdConexao_Click();
  void cboDatabase_Click();
  // The focus to the previous control of the tab order, its text not selected.
  void HandleEsc();

  // The database name (upper-cased) kept with an entry of the database list: the entry at
  // `index`, or the selected one; "" for none. The list shows only the descriptions.
  static std::string database_of_entry(const ui::ComboBox& combo, int index = -1);

  ui::Frame grpFundo{this, "grpFundo"};
  ui::Label lblTitulo{this, "lblTitulo", "VoqMarn® 5.0 - Login de Entrada"};
  ui::Label lblCaption{this, "lblCaption"};
  ui::Frame grpCima{this, "grpCima"};
  ui::Label lblDatabase{this, "lblDatabase", "Empresa:"};
  ui::ComboBox cboDatabase{this, "cboDatabase"};
  ui::Frame grpLogin{this, "grpLogin"};
  ui::Label lblUser{this, "lblUser", "&Usuário:"};
  ui::TextBox txtUser{this, "txtUser"};
  ui::Label lblPass{this, "lblPass", "&Senha:"};
  ui::TextBox txtPass{this, "txtPass"};
  ui::Frame grpConexao{this, "grpConexao", "Conexão"};
  ui::Label lblSQL_Address{this, "lblSQL_Address", "Servidor:"};
  ui::TextBox txtSQL_Address{this, "txtSQL_Address"};
  ui::Label lblSQL_Database{this, "lblSQL_Database", "Banco de dados:"};
  ui::TextBox txtSQL_Database{this, "txtSQL_Database"};
  ui::Label lblSQL_User{this, "lblSQL_User", "Usuário:"};
  ui::TextBox txtSQL_User{this, "txtSQL_User"};
  ui::Label lblSQL_Pass{this, "lblSQL_Pass", "Senha:"};
  ui::TextBox txtSQL_Pass{this, "txtSQL_Pass"};
  ui::CommandButton cmdConexao{this, "cmdConexao", "Conexão"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Login"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};
  ui::Label lblStatus{this, "lblStatus"};
  ui::Timer tmrLogin{this, "tmrLogin", 2000, true};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void layout_controls();
  void fill_database_list();
  void set_busy(bool busy);
  void show_status(const std::string& text);
  int show_task_dialog(const std::string& instruction, const std::string& content,
                       const std::string& details, int main_icon);
  void move_focus(bool forward, bool select);

  // The steps of the OK action; each false stops it (the dialog stays open or the program
  // ends, as the step says).
  void connect_if_needed();
  // Steps 4 on: false when the user was refused and the dialog stays open.
  bool complete_login();
  bool validate_user();
  void renew_expired_password();
  void change_password_now(const char* why);
  void set_session_values();
  bool check_cash_desk();
  void remember_choice();
  void choose_branch();
  void set_branch_values();
  void refuse(const std::string& text);
  void restore_for_retry();

  std::vector<clsDatabase> databases_;
  bool cash_desk_logon_ = false;
  bool success_ = false;
  std::string user_pkey_;
  std::string user_alia_;
  std::string session_password_;
};
