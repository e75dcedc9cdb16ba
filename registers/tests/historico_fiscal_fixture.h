// The fixture of the fiscal history register tests: a session of company "01" with every right
// on the register, the headless Host, the register open, and builders for stored histories.
#pragma once

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "registers/screens/fiscal_history/frmCadHistoricos_Fiscais.h"

namespace historico_test {

inline constexpr const char* kConfirmSave = "Confirma a gravação dos dados?";
inline constexpr const char* kNotSaved = "Registro não atualizado!";

class HistoricoFiscalTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    grant_form_rights(
        {.menu = "MNU_CADASTRO_HISTORICOS_FISCAIS", .form = "frmCadHistoricos_Fiscais"});
  }

  std::unique_ptr<frmCadHistoricos_Fiscais> open() {
    auto f = std::make_unique<frmCadHistoricos_Fiscais>();
    f->Show();
    return f;
  }

  static void press(frmCadHistoricos_Fiscais& f, const char* key) {
    f.tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(f, key));
  }
  // The user types a code into the code field and presses Enter.
  static void enter_code(frmCadHistoricos_Fiscais& f, const std::string& code) {
    f.txtCode.SetFocus();
    f.txtCode.SetText(code);
    f.user_key(ui::vbKeyReturn);
  }
  // Save with the confirmation answered Yes.
  void save(frmCadHistoricos_Fiscais& f) {
    host.answer(kConfirmSave, ui::vbYes);
    press(f, "BSave");
  }

  // A stored history: its code and any further columns as "col = value" SQL assignments of
  // literals written by the test. Returns its key.
  std::int64_t add_history(const std::string& code, const std::string& columns = {},
                           const std::string& values = {}) {
    db::Recordset rs = conn().open(
        "INSERT INTO Historicos_Fiscais (hifs_code" + (columns.empty() ? "" : ", " + columns) +
            ") VALUES ($1" + (values.empty() ? "" : ", " + values) + ") RETURNING hifs_id",
        {db::Value(code)});
    return rs.Fields(0).Value().to_long();
  }

  // The first column of the first row; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  ui_test::TestHost host;
};

}  // namespace historico_test
