// The fixture of the simple register tests: a session of company "01" and site "001" for a user
// who may use every register, the headless Host, the toolbar clicks and a reader of single
// values.
#pragma once

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace simple_registers_test {

constexpr const char* kConfirm = "Confirma a gravação dos dados?";
constexpr const char* kSure = "Você tem Certeza?";
constexpr const char* kNotUpdated = "Registro não atualizado!";

class SimpleRegistersTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
  }

  // Every right on the form for the session's user.
  void grant(const std::string& form_name) {
    conn().execute(
        "INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_menu_name, msch_form_name_cadastro)"
        " VALUES ('T_' || $1, $1, $1) ON CONFLICT DO NOTHING",
        {db::Value(form_name)});
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'T_' || $1, 'HIEDP', $1)",
        {db::Value(form_name)});
  }

  // The first column of the first row, "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  template <class F>
  std::unique_ptr<F> open() {
    grant(F().Name());
    auto f = std::make_unique<F>();
    f->Show();
    return f;
  }

  // The user clicks the toolbar button of the key.
  template <class F>
  static void press(F& f, const char* key) {
    if constexpr (requires { f.tlbToolBar; }) {
      f.tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(f, key));
    } else {
      f.cmbToolbar.user_execute(*mod_Cadastro_Codejock::GetToolbarButton(f, key));
    }
  }

  // The user types a code into the code field and presses Enter.
  template <class F>
  static void enter_code(F& f, const std::string& code) {
    f.txtCode.SetFocus();
    f.txtCode.SetText(code);
    f.user_key(ui::vbKeyReturn);
  }

  // New, the fields typed by `fill`, and Save confirmed.
  template <class F, class Fill>
  void create(F& f, Fill fill) {
    press(f, "BNew");
    fill(f);
    host.answer(kConfirm, ui::vbYes);
    press(f, "BSave");
  }

  ui_test::TestHost host;
};

}  // namespace simple_registers_test
