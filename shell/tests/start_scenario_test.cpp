// The whole start and stop on a new database, through the headless Host and the real login:
// the first administrator signs in, the main window shows the session, and closing it ends
// the session row after the exit countdown.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/main_window_services.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/screens/session/frmEnd.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/session/single_instance.h"
#include "core/tests/session_test.h"
#include "core/tests/startup_env.h"
#include "platform/ui_test/test_host.h"
#include "registers/party/party_services_install.h"
#include "security/login/first_administrator.h"
#include "security/screens/login/frm_Login.h"
#include "security/screens/security_services.h"
#include "security/screens/users/frm_ChangePass.h"
#include "shell/screens/menu/mdiMain.h"

namespace {

class StartScenario : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().Computer = "ESTACAO-9";
    Session().BuildText = "5.0.0";
    const db::ConnectionParams p = params();
    folders.write_setup("Empresa de teste|" + p.server + "|" + p.database + "|" + p.user + "|" +
                        p.password + "\n");
    security::register_security_services();
    registers::install_party_services();  // the default customer and supplier
    core::register_main_window(&main);
  }
  void TearDown() override {
    core::register_main_window(nullptr);
    core::register_security(nullptr);
    mod_Shared::release_session_objects();
    core::release_single_instance();
    if (!Session().has_connection())
      Session().set_connection(std::make_unique<db::Connection>(params()));
    SessionTest::TearDown();
  }

  voq::test::UserFolders folders;
  ui_test::TestHost host;
  mdiMain main;
};

TEST_F(StartScenario, TheFirstAdministratorSignsInAndTheCountdownEndsTheSession) {
  auto admin = security::create_first_administrator(conn(), "ADMIN");
  ASSERT_TRUE(admin.has_value());
  ASSERT_FALSE(admin->generated_password.empty());

  conn().execute(
      "INSERT INTO VOQ_DetailedRight (deri_fkey, deri_modu, deri_form_name, deri_righ_tag) "
      "VALUES ($1, 'VOQMAR', 'frmCustomer', 'I')",
      {db::Value(admin->user_key)});
  host.on_modal<frm_Login>([&](frm_Login& f) {
    EXPECT_EQ(f.cboDatabase.ListCount(), 1);
    f.txtUser.user_replace("admin");
    f.txtPass.user_replace(admin->generated_password);
    f.cmdOk.user_click();
  });
  // The generated password is changed before the session starts.
  host.answer(security::kGeneratedPasswordText, ui::vbOK);
  host.on_modal<frm_ChangePass>([&](frm_ChangePass& f) {
    f.txtActuPass.user_replace(admin->generated_password);
    f.txtNewPass.user_replace("Nova#Senha1");
    f.txtConfirmation.user_replace("Nova#Senha1");
    host.answer(security::kChangeConfirmText, ui::vbYes);
    host.answer(security::kPasswordChangedText, ui::vbOK);
    f.cmdOk.user_click();
  });
  ASSERT_TRUE(mod_Shared::StartApplication(nullptr, mod_Shared::kModoNormal, "", "", "", false));
  EXPECT_TRUE(main.Visible());
  EXPECT_EQ(main.stbStatusBar.Panel(3).Text(), "ADMIN");
  EXPECT_EQ(main.stbStatusBar.Panel(4).Text(), params().server + " [" + Session().Database + "]");
  const std::string id = Session().SessionId;
  ASSERT_FALSE(id.empty());
  // The signed-in user's record-form rights are loaded: a typed code may start a record.
  EXPECT_TRUE(Marn_Generic::DetailedRightsHoldForm("frmCustomer"));
  EXPECT_FALSE(Marn_Generic::DetailedRightsHoldForm("frmSupplier"));
  // The menu is the new installation's, for the administrator's rights.
  ASSERT_GT(main.CommandBars.ActiveMenuBar().Controls().Count(), 0);
  EXPECT_EQ(main.CommandBars.ActiveMenuBar().Controls().Item(1).Caption(), "Cadastros");
  EXPECT_TRUE(main.CommandBars.ActiveMenuBar().Controls().Item(1).Enabled());

  host.on_modal<frmEnd>([&](frmEnd& f) {
    for (int i = 0; i < frmEnd::kSegundos; ++i) host.fire(f.tmrContagem);
  });
  main.user_close();
  EXPECT_TRUE(host.ended());
  EXPECT_FALSE(conn()
                   .open("SELECT sessa_logon_fim FROM VOQ_Sessao WHERE sessa_id = " + id)
                   .Fields(0)
                   .Value()
                   .is_null());
}

}  // namespace
