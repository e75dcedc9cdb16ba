// The database switch through the headless Host and the real start sequence: the list, the
// two questions, and the switch itself, which closes every window and logs in again by itself
// in the chosen database; every failure past the confirmation ends the program.
#include <gtest/gtest.h>

#include <string>

#include "core/services/default_registers.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/dispatch.h"
#include "security/login/login_check.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/login/frmDatabase_Change.h"
#include "security/screens/login/frm_Login.h"
#include "security/screens/security_services.h"
#include "security/tests/login_dialog_fixture.h"

namespace {

using security_test::FakeMainWindow;
using security_test::LoginFixture;

class DatabaseChangeTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    security::register_security_services();
    // The start's default customer and supplier are the registers' (built above), tested there.
    core::default_registers().create_missing = [] {};
    add_user({.key = "#000000001", .alia = "MARIA", .password = "Segredo1"});
    write_setup(entry("Outra Empresa", "base_antiga") + "\n" + entry("Empresa Teste"));
    // A session as the start leaves it: logged in, its session row open, the main window up.
    Cls_Security security;
    ASSERT_TRUE(security.Login(false, "maria", "segredo1", database_name()));
    Session().SessionId = std::to_string(session_object()->Iniciar_Sessao());
    main.open();
  }
  void TearDown() override {
    core::register_security(nullptr);
    LoginFixture::TearDown();
  }
  // Opens the switch window and picks the line of the test database.
  void pick_test_database(frmDatabase_Change& w) {
    w.Show();
    w.lvwDatabases.user_click(w.lvwDatabases.Item(2));
  }

  FakeMainWindow main;
};

TEST_F(DatabaseChangeTest, TheListShowsEveryConfiguredDatabase) {
  frmDatabase_Change w;
  w.Show();
  EXPECT_EQ(w.Caption(), " Alternar entre Bancos de Dados disponíveis");
  ASSERT_EQ(w.lvwDatabases.ItemCount(), 2);
  EXPECT_EQ(w.lvwDatabases.Item(1).Text(), "base_antiga");
  EXPECT_EQ(w.lvwDatabases.Item(1).SubItems(1), "Outra Empresa");
  EXPECT_EQ(w.lvwDatabases.Item(2).Text(), database_name());
  EXPECT_EQ(w.lvwDatabases.Item(2).SmallIcon(), "banco");
  w.cmdFechar.user_click();
  EXPECT_FALSE(w.loaded());
}

TEST_F(DatabaseChangeTest, NothingChangesWithoutALineOrWithoutConfirmation) {
  main.open_child("frmPedido");
  frmDatabase_Change w;
  w.Show();
  host.answer(security::kSwitchNoSelectionText, ui::vbOK);
  w.cmdAlternar.user_click();
  EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
  host.answer(security::kSwitchNoSelectionText, ui::vbOK);
  static_cast<ui::Control&>(w.lvwDatabases).user_double_click();  // on no line

  w.lvwDatabases.user_click(w.lvwDatabases.Item(2));
  host.answer(security::kSwitchConfirmText, ui::vbNo);
  w.cmdAlternar.user_click();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(main.children_open(), 1);
  EXPECT_FALSE(main.bIsLogin());
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Sessao"), 1);
}

TEST_F(DatabaseChangeTest, TheSwitchLogsInAgainByItselfAndOpensANewSessionRow) {
  main.open_child("frmPedido");
  const std::string first_session = Session().SessionId;
  frmDatabase_Change w;
  pick_test_database(w);
  host.answer(security::kSwitchConfirmText, ui::vbYes);
  w.lvwDatabases.user_double_click(w.lvwDatabases.Item(2));

  EXPECT_FALSE(w.loaded());
  EXPECT_EQ(main.children_open(), 0);
  EXPECT_EQ(main.closings, 1);
  EXPECT_EQ(main.shown, 1);  // shown again by the start sequence
  EXPECT_TRUE(main.form()->Visible());
  EXPECT_EQ(main.status[3], "MARIA");
  EXPECT_EQ(main.status[4], Session().Server + " [" + database_name() + "]");
  EXPECT_EQ(Session().UserKey, "#000000001");
  EXPECT_NE(Session().SessionId, first_session);
  // The row of the session left stays open; the new one is there too.
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Sessao WHERE sessa_logon_fim IS NULL"), 2);
  EXPECT_EQ(core::GetUserSetting(core::kUserSettingsApp, core::kLoginDatabaseKey, "frm_Login"),
            "1");
  EXPECT_FALSE(host.ended());
}

TEST_F(DatabaseChangeTest, ARefusedLoginInTheChosenDatabaseEndsTheProgram) {
  // The password was changed elsewhere meanwhile.
  security::set_user_password(conn(), "#000000001", "Trocada");
  frmDatabase_Change w;
  pick_test_database(w);
  host.answer(security::kSwitchConfirmText, ui::vbYes);
  host.answer(security::kLoginRefusedText, ui::vbOK);
  w.cmdAlternar.user_click();
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(host.dialogs().back().instruction, "Acesso Negado");
  EXPECT_EQ(main.shown, 0);
}

TEST_F(DatabaseChangeTest, ADatabaseGoneFromTheListEndsTheProgram) {
  frmDatabase_Change w;
  w.Show();
  write_setup(entry("Empresa Teste"));  // the start sequence reads the list anew
  w.lvwDatabases.user_click(w.lvwDatabases.Item(1));
  host.answer(security::kSwitchConfirmText, ui::vbYes);
  host.answer("O Banco de Dados base_antiga não foi encontrado.", ui::vbOK);
  w.cmdAlternar.user_click();
  EXPECT_TRUE(host.ended());
}

TEST_F(DatabaseChangeTest, AWindowThatKeepsItselfOpenStopsTheSwitch) {
  class Keeps : public ui::Form {
   public:
    Keeps() : ui::Form("frmComDados") {}

   protected:
    void Form_QueryUnload(int& Cancel, int) override { Cancel = 1; }
  } keeps;
  keeps.Show();
  frmDatabase_Change w;
  pick_test_database(w);
  host.answer(security::kSwitchConfirmText, ui::vbYes);
  w.cmdAlternar.user_click();
  EXPECT_TRUE(keeps.loaded());
  EXPECT_TRUE(main.form()->loaded());
  EXPECT_FALSE(main.bIsLogin());
  EXPECT_TRUE(w.loaded());
  EXPECT_FALSE(host.ended());
  keeps.Hide();
}

}  // namespace
