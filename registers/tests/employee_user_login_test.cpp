// From an employee to a login: an employee saved on the employee card is offered by the user
// form, which creates the user for it, and that user then logs in with the password set.
#include <gtest/gtest.h>

#include "platform/ui/keyed_entries.h"
#include "registers/tests/employee_fixture.h"
#include "security/login/login_check.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "security/screens/users/frmUsers.h"
#include "security/users/user_store.h"

namespace employee_test {
namespace {

TEST_F(EmployeeTest, AnEmployeeSavedOnTheCardBecomesAUserWhoLogsIn) {
  PendingDialogFactory saved = security::set_pending_dialog_factory({});
  security::register_pending_dialog();

  auto card = open();
  host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
              ui::vbYes);
  card->txtCode.SetFocus();
  card->txtCode.SetText("31");
  card->user_key(ui::vbKeyReturn);
  card->txtDesc.SetText("Joana d'Arc");
  card->perDepto.SetCode("007");
  card->perDepto.RaiseLookup(ui::kLookupCode);
  card->cboPosition.SetListIndex(0);
  save(*card);
  const std::string employee = card->sCurrentKey;
  ASSERT_EQ(employee, "010010000031");

  frmUsers users;
  users.Show();
  const int entry = ui::find_key(users.cboFuncionarios, employee);
  ASSERT_GE(entry, 0);
  users.cboFuncionarios.user_select(entry);
  EXPECT_EQ(users.txtName.Text(), "Joana d'Arc");
  const std::string login = users.txtLogin.Text();
  users.txtSenha.user_replace("Segredo1");
  users.txtConfirmacao_Senha.user_replace("Segredo1");
  host.answer("Novo usuário criado com sucesso.", ui::vbOK);
  users.cmdOk.user_click();

  const security::LoginCheck check = security::check_login(conn(), login, "Segredo1");
  ASSERT_TRUE(check.accepted()) << check.refusal_text();
  EXPECT_EQ(security::employee_of(check.user_key), employee);
  EXPECT_FALSE(security::check_login(conn(), login, "errada").accepted());
  security::set_pending_dialog_factory(std::move(saved));
}

}  // namespace
}  // namespace employee_test
