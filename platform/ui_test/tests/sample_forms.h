// Small forms for the tests of the headless Host: a login-like dialog whose handlers write what
// they see into a log, and a caller that opens a modal dialog.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace ui_test {

using Log = std::vector<std::string>;

class LoginForm : public ui::Form {
 public:
  explicit LoginForm(Log* log) : ui::Form("frmSample_Login"), log_(log) {
    SetCaption("Login");
    txtPass.SetMaxLength(11);
    txtPass.SetPasswordChar("*");
    cmdOk.SetDefault(true);
    cmdCancel.SetCancel(true);
    txtSQL_Address.SetContainer(&grpConexao);
    watch(txtUser);
    watch(txtPass);
    watch(txtSQL_Address);
    watch(txtMemo);
    cmdOk.Click = [this] { note("cmdOk_Click"); };
    cmdCancel.Click = [this] { note("cmdCancel_Click"); };
    cmdOther.Click = [this] { note("cmdOther_Click"); };
    cmdOther.GotFocus = [this] { note("cmdOther_GotFocus"); };
    cmdOther.LostFocus = [this] { note("cmdOther_LostFocus"); };
    txtMemo.SetMultiLine(true);
  }

  ui::Label lblTitulo{this, "lblTitulo", "Login de Entrada"};
  ui::TextBox txtUser{this, "txtUser"};
  ui::TextBox txtPass{this, "txtPass"};
  ui::Frame grpConexao{this, "grpConexao", "Conexão"};
  ui::TextBox txtSQL_Address{this, "txtSQL_Address"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Login"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};
  ui::CommandButton cmdOther{this, "cmdOther", "Conexão"};

  bool refuse_validate = false;  // txtUser_Validate keeps the focus
  bool upper_case_keys = false;  // Form_KeyPress turns letters to upper case
  bool drop_digits = false;      // txtUser_KeyPress cancels digits

 protected:
  void Form_Load() override { note("Form_Load"); }
  void Form_Activate() override { note("Form_Activate"); }
  void Form_KeyDown(int& KeyCode, int) override { note("Form_KeyDown " + std::to_string(KeyCode)); }
  void Form_KeyPress(int& KeyAscii) override {
    note("Form_KeyPress " + std::to_string(KeyAscii));
    if (upper_case_keys && KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
  }
  void Form_KeyUp(int& KeyCode, int) override { note("Form_KeyUp " + std::to_string(KeyCode)); }

 private:
  void note(std::string what) { log_->push_back(std::move(what)); }
  void watch(ui::TextBox& box) {
    const std::string n = box.Name();
    box.GotFocus = [this, n] { note(n + "_GotFocus"); };
    box.LostFocus = [this, n] { note(n + "_LostFocus"); };
    box.Validate = [this, n](bool& Cancel) {
      note(n + "_Validate");
      if (n == "txtUser" && refuse_validate) Cancel = true;
    };
    box.Change = [this, n, &box] { note(n + "_Change " + box.Text()); };
    box.KeyDown = [this, n](int& KeyCode, int) { note(n + "_KeyDown " + std::to_string(KeyCode)); };
    box.KeyPress = [this, n](int& KeyAscii) {
      note(n + "_KeyPress " + std::to_string(KeyAscii));
      if (n == "txtUser" && drop_digits && KeyAscii >= '0' && KeyAscii <= '9') KeyAscii = 0;
    };
    box.KeyUp = [this, n](int& KeyCode, int) { note(n + "_KeyUp " + std::to_string(KeyCode)); };
  }

  Log* log_;
};

}  // namespace ui_test
