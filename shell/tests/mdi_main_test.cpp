#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Cls_Trevandolio.h"
#include "core/frmEnd.h"
#include "core/mod_shared_start.h"
#include "core/session_context.h"
#include "core/tests/session_test.h"
#include "core/tests/startup_env.h"
#include "core/user_settings.h"
#include "platform/ui/dispatch.h"
#include "platform/ui_test/test_host.h"
#include "security/frmBloqueio.h"
#include "shell/mdiMain.h"

namespace {

class OtherWindow : public ui::Form {
 public:
  OtherWindow() : ui::Form("frmOutra") {}
};

class ChildWindow : public ui::Form {
 public:
  explicit ChildWindow(std::string name) : ui::Form(std::move(name)) { set_mdi_child(true); }
};

class MainWindowTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000009";
    Session().BuildText = "5.0.0 (19/12/2026 03:00)";
    Session().Silent = false;
    set_session_object(std::make_unique<Cls_Trevandolio>(Cls_Trevandolio::NoConnections{}));
    Session().SessionId = std::to_string(session_object()->Iniciar_Sessao());
    main = std::make_unique<mdiMain>();
    core::register_main_window(main.get());
    main->show();
  }
  void TearDown() override {
    main.reset();
    mod_Shared::release_session_objects();
    Session().Silent = false;
    if (!Session().has_connection())
      Session().set_connection(std::make_unique<db::Connection>(params()));
    SessionTest::TearDown();
  }
  bool session_closed() {
    return !conn()
                .open("SELECT sessa_logon_fim FROM VOQ_Sessao WHERE sessa_id = " +
                      Session().SessionId)
                .Fields(0)
                .Value()
                .is_null();
  }
  void answer_exit(bool yes) {
    host.on_modal<frmEnd>([yes](frmEnd& f) { (yes ? f.cmdSim : f.cmdNao).user_click(); });
  }

  voq::test::UserFolders folders;
  ui_test::TestHost host;
  std::unique_ptr<mdiMain> main;
};

TEST_F(MainWindowTest, ShowsTheBuildAndTheStatusPanels) {
  EXPECT_TRUE(main->Visible());
  EXPECT_TRUE(main->IsMDIForm());
  EXPECT_EQ(main->Caption(), "VoqMarn® 5.0 - BUILD: 5.0.0 (19/12/2026 03:00)");
  ASSERT_EQ(main->stbStatusBar.PanelCount(), 4);
  main->set_status_text(4, "srv [ERP]");
  main->set_status_text(9, "ignored");
  EXPECT_EQ(main->stbStatusBar.Panel(4).Text(), "srv [ERP]");
  main->set_lock_enabled(false);
  EXPECT_FALSE(main->cmdBloquear_Sessao.Enabled());
  EXPECT_EQ(main->progress_bar(), &main->pgbProgress);
}

TEST_F(MainWindowTest, EveryThirdReminderTickStampsTheSession) {
  conn().execute("UPDATE VOQ_Sessao SET sessa_ultima_atividade = '2000-01-01'");
  auto stamped = [&] {
    return conn()
        .open("SELECT sessa_ultima_atividade > '2000-01-02' FROM VOQ_Sessao")
        .Fields(0)
        .Value()
        .as_bool();
  };
  ASSERT_TRUE(host.running(main->tmrCRM));
  host.fire(main->tmrCRM);
  host.fire(main->tmrCRM);
  EXPECT_FALSE(stamped());
  host.fire(main->tmrCRM);
  EXPECT_TRUE(stamped());
  EXPECT_EQ(main->tmrCRM.Tag(), "0");
  // A later activation does not restart the count.
  main->user_activate();
  EXPECT_EQ(main->tmrCRM.Tag(), "0");
}

TEST_F(MainWindowTest, TheLockCommandClosesTheChildWindowsUnderTheLockScreen) {
  ChildWindow first("frmPrimeira"), second("frmSegunda");
  first.Show();
  second.Show();
  bool children_closed = false;
  host.on_modal<frmBloqueio>([&](frmBloqueio& lock) {
    children_closed = !first.loaded() && !second.loaded();
    lock.Hide();  // as an unlock does
  });
  main->cmdBloquear_Sessao.user_click();
  EXPECT_TRUE(children_closed);
  EXPECT_TRUE(main->loaded());
  EXPECT_TRUE(main->cmdBloquear_Sessao.Enabled());  // the busy state ended
}

TEST_F(MainWindowTest, DecliningTheExitKeepsEverythingOpen) {
  OtherWindow other;
  other.Show();
  answer_exit(false);
  main->user_close();
  EXPECT_TRUE(main->loaded());
  EXPECT_TRUE(other.loaded());
  EXPECT_FALSE(host.ended());
  EXPECT_FALSE(session_closed());
  EXPECT_NE(session_object(), nullptr);
}

TEST_F(MainWindowTest, ConfirmingTheExitEndsTheSessionAndTheProgram) {
  OtherWindow other;
  other.Show();
  const std::string id = Session().SessionId;
  answer_exit(true);
  EXPECT_THROW(main->CALL_Sair(), ui::EndProgram);  // outside an event it reaches the caller
  EXPECT_TRUE(host.ended());
  EXPECT_FALSE(other.loaded());
  EXPECT_EQ(session_object(), nullptr);
  EXPECT_EQ(mod_Shared::audit_object(), nullptr);
  EXPECT_FALSE(Session().has_connection());
  EXPECT_TRUE(!conn()
                   .open("SELECT sessa_logon_fim FROM VOQ_Sessao WHERE sessa_id = " + id)
                   .Fields(0)
                   .Value()
                   .is_null());
  EXPECT_EQ(
      core::GetUserSetting(core::kUserSettingsApp, "Menu Position - 0000000009", "WindowState"),
      "2");
}

TEST_F(MainWindowTest, TheDatabaseSwitchClosesOnceWithNothingAskedOrEnded) {
  main->set_bIsLogin(true);
  main->user_close();
  EXPECT_FALSE(main->loaded());
  EXPECT_FALSE(main->bIsLogin());
  EXPECT_FALSE(host.ended());
  EXPECT_FALSE(session_closed());
  EXPECT_EQ(core::GetUserSetting(core::kUserSettingsApp, "Menu Position - 0000000009",
                                 "WindowState", "none"),
            "none");
  // Shown again by the new start, the next close asks again.
  main->show();
  answer_exit(false);
  main->user_close();
  EXPECT_TRUE(main->loaded());
}

TEST_F(MainWindowTest, ASilentSessionClosesWithoutAsking) {
  Session().Silent = true;
  main->user_close();
  EXPECT_FALSE(main->loaded());
  EXPECT_FALSE(session_closed());
  EXPECT_FALSE(host.ended());
}

}  // namespace
