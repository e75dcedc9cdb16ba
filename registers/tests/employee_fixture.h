// The fixture of the employee tests: a session of company "01", site "001" with every right on
// the employee card, the headless Host, the code tables the card lists, and readers of stored
// values.
#pragma once

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "registers/employee/employee_store.h"
#include "registers/screens/employee/frmEmployee.h"

namespace employee_test {

inline constexpr const char* kConfirmSave = "Confirma a gravação dos dados?";
inline constexpr const char* kNotSaved = "Registro não atualizado!";

class EmployeeTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    grant_form_rights({.menu = "MNU_CADASTRO_FUNCIONARIOS", .form = "frmEmployee"});
    conn().execute(
        "INSERT INTO Position (posi_pkey, posi_desc) VALUES ('010010000001', 'Vendedor'),"
        " ('010010000002', 'Analista')");
    conn().execute("INSERT INTO Nationality (nati_pkey, nati_desc) VALUES ('01001', 'Brasileira')");
    conn().execute("INSERT INTO Marital_State (mars_pkey, mars_desc) VALUES ('01001', 'Casado')");
    conn().execute("INSERT INTO Instruction_Level (ilev_pkey, ilev_desc) VALUES ('1', 'Superior')");
    conn().execute(
        "INSERT INTO Department (dept_pkey, dept_desc) VALUES ('01001007', 'Vendas'),"
        " ('01001008', 'Compras')");
    conn().execute(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'Banco Um')");
  }

  // A record that validates: name, department, position.
  static registers::EmployeeRecord minimal(const std::string& code, const std::string& name) {
    registers::EmployeeRecord r;
    r.code = code;
    r.texts["empl_desc"] = name;
    r.keys["empl_dept_fkey"] = "01001007";
    r.keys["empl_posi_fkey"] = "010010000001";
    return r;
  }

  // The first column of the first row; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  long count(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    return static_cast<long>(conn().open(sql, params).Fields(0).Value().to_long());
  }
  // The rows of the five histories of an employee, in the order salaries, holidays,
  // contributions, leaves, beneficiaries.
  std::string history_counts(const std::string& key) {
    return scalar(
        "SELECT (SELECT COUNT(*) FROM Employee_Salarios WHERE emsl_empl_fkey = $1) || '/' ||"
        " (SELECT COUNT(*) FROM Employee_Ferias WHERE emfr_empl_fkey = $1) || '/' ||"
        " (SELECT COUNT(*) FROM Employee_Contr_Sindical WHERE emcs_empl_fkey = $1) || '/' ||"
        " (SELECT COUNT(*) FROM Employee_Afastamentos WHERE emaf_empl_fkey = $1) || '/' ||"
        " (SELECT COUNT(*) FROM Employee_Beneficiarios WHERE embn_empl_fkey = $1)",
        {db::Value(key)});
  }

  std::unique_ptr<registers::frmEmployee> open() {
    auto f = std::make_unique<registers::frmEmployee>();
    f->Show();
    return f;
  }
  static void press(registers::frmEmployee& f, const char* key) {
    f.cmbToolbar.user_execute(*mod_Cadastro_Codejock::GetToolbarButton(f, key));
  }
  // Save with the confirmation answered Yes.
  void save(registers::frmEmployee& f) {
    host.answer(kConfirmSave, ui::vbYes);
    press(f, "BSave");
  }

  ui_test::TestHost host;
};

}  // namespace employee_test
