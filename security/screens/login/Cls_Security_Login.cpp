// Cls_Security::Login: a fresh login dialog per call. With a database and a login name given
// (the database switch) the dialog logs in by itself with them; otherwise it waits for the
// user.
#include <optional>

#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/login/frm_Login.h"

bool Cls_Security::Login(bool bCashDesk_Logon, std::string_view sUser_Name,
                         std::string_view sUser_Password, std::string_view sDatabase_Name,
                         frm_Login* prepared) {
  std::optional<frm_Login> own;
  frm_Login& dialog = prepared != nullptr ? *prepared : own.emplace();
  dialog.CashDesk_Logon(bCashDesk_Logon);
  if (prepared != nullptr && prepared->loaded()) {
    prepared->Refill();
  } else {
    dialog.Load();
  }
  if (!sDatabase_Name.empty() && !sUser_Name.empty()) {
    const std::string wanted = vb::UCase(sDatabase_Name);
    int found = -1;
    for (int i = 0; i < dialog.cboDatabase.ListCount() && found < 0; ++i) {
      if (frm_Login::database_of_entry(dialog.cboDatabase, i) == wanted) found = i;
    }
    if (found < 0) {
      vb::MsgBox("O Banco de Dados " + std::string(sDatabase_Name) + " não foi encontrado.",
                 vb::vbCritical, security::kMessageTitle);
      vb::End();
    }
    dialog.cboDatabase.SetListIndex(found);
    dialog.txtUser.SetText(std::string(sUser_Name));
    dialog.txtPass.SetText(std::string(sUser_Password));
    dialog.Show();
    dialog.cmdOk_Click();
  } else {
    dialog.ShowModal();
  }
  const bool logged_in = dialog.Sucess();
  user_pkey_ = dialog.UserPkey();
  user_alia_ = dialog.UserAlia();
  if (dialog.loaded()) dialog.Unload();
  return logged_in;
}
