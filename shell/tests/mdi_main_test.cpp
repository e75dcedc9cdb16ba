/*
 * Drives the application's main window through a simulated UI host and a real database connection,
 * checking activation, timer ticks, locking and closing. The fixture starts a session, then
 * creates, registers and shows the window, so its first activation has already happened when a
 * test body begins. Tests that need hooks in place for that activation set them and then call
 * reopen(). The hooks and the Session() state are shared beyond one window, so TearDown puts them
 * back. Results are read from the host's dialogs, the error log and the session row, whose null
 * end time means the session is still open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/screens/forms/main_window_services.h"
#include "core/screens/session/frmEnd.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/tests/session_test.h"
#include "core/tests/startup_env.h"
#include "platform/ui/dispatch.h"
#include "platform/ui_test/test_host.h"
#include "security/screens/login/frmBloqueio.h"
#include "shell/commands/command_catalog.h"
#include "shell/menu/main_window_hooks.h"
#include "shell/screens/menu/mdiMain.h"

namespace {

class OtherWindow : public ui::Form {
 public:
  OtherWindow() : ui::Form("frmOutra") {}
};

// An MDI child that can refuse to unload. It reports each unload request through unload_seen, so a
// test can inspect the main window while its children are being closed.
class ChildWindow : public ui::Form {
 public:
  explicit ChildWindow(std::string name, bool refuses = false)
      : ui::Form(std::move(name)), refuses_(refuses) {
    set_mdi_child(true);
  }
  std::function<void()> unload_seen;

 protected:
  void Form_QueryUnload(int& Cancel, int) override {
    // A nonzero Cancel keeps the window loaded. It is set before the callback runs, so the
    // callback cannot change the answer.
    Cancel = refuses_ ? 1 : 0;
    if (unload_seen) unload_seen();
  }

 private:
  bool refuses_;
};

// The steps in SetUp depend on each other: the session object must exist before Iniciar_Sessao()
// is called on it, and the window is registered before show(), because showing it runs the first
// activation.
class MainWindowTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // add_user() inserts the user under this same key, and the saved window position is looked up
    // under a section name ending in it. The three must agree.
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
    // The hooks hold lambdas that capture the locals of a finished test by reference. They are
    // cleared before the window is destroyed, so nothing that runs on its way out can call them.
    shell::main_window_hooks() = {};
    main.reset();
    mod_Shared::release_session_objects();
    Session().Silent = false;
    // A confirmed exit leaves the session without a connection. A new one is put in place before
    // the base class tears down.
    if (!Session().has_connection())
      Session().set_connection(std::make_unique<db::Connection>(params()));
    SessionTest::TearDown();
  }
  // The session row gets its end time when the session is closed, so a non-null value means
  // closed. The row of the current SessionId must exist, since the first record is read without a
  // check.
  bool session_closed() {
    return !conn()
                .open("SELECT sessa_logon_fim FROM VOQ_Sessao WHERE sessa_id = " +
                      Session().SessionId)
                .Fields(0)
                .Value()
                .is_null();
  }
  // A fresh main window, shown, for tests that set the hooks before its first activation.
  void reopen() {
    // The old window goes first, so two main windows never exist together. The new one must be
    // registered again because the earlier registration was given a pointer to the destroyed
    // window.
    main.reset();
    main = std::make_unique<mdiMain>();
    core::register_main_window(main.get());
    main->show();
  }
  // start_panel is stored as 1 or 0 and decides whether the start panel is due. The employee code
  // is what the due_wall_alerts hook later receives.
  void add_user(bool start_panel, const std::string& employee) {
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_bom_dia, cuse_empl_fkey)"
        " VALUES ('0000000009', 'ANA', $1, $2)",
        {db::Value(start_panel ? 1 : 0), db::Value(employee)});
  }
  // The group key is fixed, so a test that calls this more than once has to delete the group and
  // its membership in between.
  void add_group_with_message(const std::string& message) {
    conn().execute("INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_mural) VALUES ('G1', $1)",
                   {db::Value(message)});
    conn().execute(
        "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('G1', "
        "'0000000009')");
  }
  // Counts the rows logged so far in the test, not since the last call, so expectations in later
  // steps of one test add up.
  long logged_errors(const std::string& source) {
    return conn()
        .open("SELECT COUNT(*) FROM voq_ErrorLOG WHERE erlo_source = $1", {db::Value(source)})
        .Fields(0)
        .Value()
        .to_long();
  }
  // Must be called before the close is requested: the question is modal, so the click has to come
  // from a handler that runs while it is open.
  void answer_exit(bool yes) {
    host.on_modal<frmEnd>([yes](frmEnd& f) { (yes ? f.cmdSim : f.cmdNao).user_click(); });
  }

  voq::test::UserFolders folders;
  ui_test::TestHost host;
  // Declared after the host, so it would be destroyed before it even if TearDown had not already
  // reset it.
  std::unique_ptr<mdiMain> main;
};

TEST_F(MainWindowTest, ShowsTheBuildAndTheStatusPanels) {
  EXPECT_TRUE(main->Visible());
  EXPECT_TRUE(main->IsMDIForm());
  EXPECT_EQ(main->Caption(), "VoqMarn® 5.0 - BUILD: 5.0.0 (19/12/2026 03:00)");
  ASSERT_EQ(main->stbStatusBar.PanelCount(), 4);
  main->set_status_text(4, "srv [ERP]");
  // There are four panels, numbered from 1, so 9 is out of range and must be ignored without
  // disturbing the text of panel 4.
  main->set_status_text(9, "ignored");
  EXPECT_EQ(main->stbStatusBar.Panel(4).Text(), "srv [ERP]");
  main->set_lock_enabled(false);
  EXPECT_FALSE(main->cmdBloquear_Sessao.Enabled());
  EXPECT_EQ(main->progress_bar(), &main->pgbProgress);
}

TEST_F(MainWindowTest, EveryThirdReminderTickStampsTheSession) {
  // The old date makes a new stamp easy to tell: anything later than 2000-01-02 was written by a
  // tick.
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
  // Two ticks only count. The third writes the stamp and puts the count kept in the timer's Tag
  // back to 0.
  EXPECT_FALSE(stamped());
  host.fire(main->tmrCRM);
  EXPECT_TRUE(stamped());
  EXPECT_EQ(main->tmrCRM.Tag(), "0");
  // A later activation does not restart the count.
  main->user_activate();
  EXPECT_EQ(main->tmrCRM.Tag(), "0");
}

// The start panel for a user who asked for it; the message board when a wall alert of the
// user's employee is due or one of his groups has a wall message; in that order, once.
TEST_F(MainWindowTest, TheFirstActivationShowsTheStartPanelsOnce) {
  struct Case {
    bool start_flag;
    long due_alerts;
    const char* group_message;  // null: in no group
    std::vector<std::string> shown;
  };
  // The blank message separates the two reasons for the board: with no alerts, three spaces count
  // as no message and nothing shows, while with one alert due the board appears whatever the
  // message holds. The third case, with the flag set and two alerts, fixes the order as panel,
  // then board.
  const Case cases[] = {
      {false, 0, nullptr, {}},
      {true, 0, nullptr, {"panel"}},
      {true, 2, nullptr, {"panel", "board"}},
      {false, 0, "Reunião às 10h", {"board"}},
      {false, 0, "   ", {}},
      {false, 1, "   ", {"board"}},
  };
  for (const Case& c : cases) {
    // Memberships are deleted before the groups and users they name, and each case then builds its
    // own user and group.
    conn().execute("DELETE FROM VOQ_Users_Groups");
    conn().execute("DELETE FROM VOQ_Groups");
    conn().execute("DELETE FROM VOQ_User");
    add_user(c.start_flag, "0000007");
    if (c.group_message) add_group_with_message(c.group_message);
    std::vector<std::string> shown;
    std::string employee_asked;
    shell::MainWindowHooks& hooks = shell::main_window_hooks();
    hooks.start_panel = [&] { shown.push_back("panel"); };
    hooks.message_board = [&] { shown.push_back("board"); };
    hooks.due_wall_alerts = [&](const std::string& employee) {
      employee_asked = employee;
      return c.due_alerts;
    };
    // The hooks are already set here because show() inside reopen() runs the activation under
    // test.
    reopen();
    EXPECT_EQ(shown, c.shown) << c.start_flag << " " << c.due_alerts;
    EXPECT_EQ(main->Tag(), "#");
    // The employee is asked about in every case, even when neither a panel nor the board is shown.
    EXPECT_EQ(employee_asked, "0000007");
    main->user_activate();
    EXPECT_EQ(shown, c.shown) << "a later activation shows nothing again";
  }
  EXPECT_TRUE(host.dialogs().empty());
}

// Until their areas are built the panels are empty hooks: nothing is shown and nothing fails.
// A panel or query that fails goes to the error log, and the next panel still comes.
TEST_F(MainWindowTest, StartPanelsThatFailAreLoggedAndTheOthersStillCome) {
  // The user has asked for the start panel, so the activation does reach the empty hook instead of
  // skipping it.
  add_user(true, "0000007");
  shell::main_window_hooks() = {};
  reopen();
  EXPECT_EQ(main->Tag(), "#");
  EXPECT_TRUE(host.dialogs().empty());

  bool board = false;
  shell::MainWindowHooks& hooks = shell::main_window_hooks();
  hooks.start_panel = [] { throw std::runtime_error("o painel falhou"); };
  hooks.message_board = [&] { board = true; };
  hooks.due_wall_alerts = [](const std::string&) -> long { return 1; };
  reopen();
  EXPECT_TRUE(board);
  // The throwing panel adds one log row, and the board still comes because one alert is due.
  EXPECT_EQ(logged_errors("mdiMain.Form_Activate()"), 1);

  board = false;
  // With no start panel hook the failure now comes from the alert query. The user is in no group,
  // so nothing else calls for the board. This adds one more row, hence a total of 2 below.
  hooks.start_panel = nullptr;
  hooks.due_wall_alerts = [](const std::string&) -> long {
    throw std::runtime_error("sem tabela de alertas");
  };
  reopen();
  EXPECT_FALSE(board);
  EXPECT_EQ(main->Tag(), "#");
  EXPECT_EQ(logged_errors("mdiMain.Form_Activate()"), 2);
  EXPECT_TRUE(host.dialogs().empty());
}

// Every third tick shows the reminders as a pop-up, unless they are switched off, and stamps
// the session whatever became of them.
TEST_F(MainWindowTest, TheRemindersComeEveryThirdTickAndTheStampGoesOnRegardless) {
  struct Case {
    const char* disable;  // the setting's value, null for no row
    bool fails;
    int shown;
  };
  // A missing row and the value 0 both leave the reminders on, and 1 turns them off. The last case
  // has them on but failing, and still expects 1 because the hook counts its call before it
  // throws.
  for (const Case c : {Case{nullptr, false, 1}, Case{"1", false, 0}, Case{"0", false, 1},
                       Case{nullptr, true, 1}}) {
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'CRM_ALERT_DISABLE'");
    if (c.disable)
      conn().execute(
          "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_type) VALUES"
          " ('CRM_ALERT_DISABLE', $1, 'S')",
          {db::Value(c.disable)});
    conn().execute("UPDATE VOQ_Sessao SET sessa_ultima_atividade = '2000-01-01'");
    int shown = 0;
    shell::main_window_hooks().show_alerts = [&](bool popup) {
      EXPECT_TRUE(popup);
      ++shown;
      if (c.fails) throw std::runtime_error("lembretes indisponíveis");
      return true;
    };
    // Each case starts from this marker instead of the 0 left by the previous case's third tick.
    main->tmrCRM.SetTag("#");
    for (int tick = 0; tick < 3; ++tick) host.fire(main->tmrCRM);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(main->tmrCRM.Tag(), "0");
    EXPECT_TRUE(conn()
                    .open("SELECT sessa_ultima_atividade > '2000-01-02' FROM VOQ_Sessao")
                    .Fields(0)
                    .Value()
                    .as_bool());
    EXPECT_TRUE(host.running(main->tmrCRM));
  }
  // Of the twelve ticks in the four cases, just the one whose hook throws leaves a log row.
  EXPECT_EQ(logged_errors("mdiMain.tmrCRM_Timer()"), 1);
}

// The reminder list opened from the pop-up leaves the timer running; what cannot be opened is
// told.
TEST_F(MainWindowTest, ThePopupOpensTheRemindersOrTheEventsCentre) {
  std::vector<std::string> calls;
  // The hooks read this by reference when they are called, so each case can change the outcome
  // without installing them again.
  bool opens = false;
  shell::MainWindowHooks& hooks = shell::main_window_hooks();
  hooks.close_popup = [&] { calls.push_back("close"); };
  hooks.show_alerts = [&](bool popup) {
    calls.push_back(popup ? "popup" : "list");
    return opens;
  };
  hooks.events_centre = [&] {
    calls.push_back("centre");
    return opens;
  };
  struct Case {
    int id;
    bool opens;
    std::vector<std::string> calls;
    const char* warning;
  };
  // The pop-up is closed first whatever was clicked. The reminders item then calls show_alerts
  // with false, recorded as "list", unlike the timer, which passes true. A hook that returns false
  // leads to a warning.
  const Case cases[] = {
      {mdiMain::kPopupClose, true, {"close"}, nullptr},
      {mdiMain::kPopupReminders, true, {"close", "list"}, nullptr},
      {mdiMain::kPopupReminders,
       false,
       {"close", "list"},
       "Não foi possível abrir a tela que exibe"},
      {mdiMain::kPopupEventsCentre, true, {"close", "centre"}, nullptr},
      {mdiMain::kPopupEventsCentre, false, {"close", "centre"}, "Não foi possível abrir a Central"},
  };
  for (const Case& c : cases) {
    calls.clear();
    host.clear_dialogs();
    opens = c.opens;
    if (c.warning) host.answer(ui::vbOK);
    main->ppcPopup_ItemClick(c.id);
    EXPECT_EQ(calls, c.calls) << c.id;
    EXPECT_TRUE(host.running(main->tmrCRM)) << c.id;
    ASSERT_EQ(host.dialogs().size(), c.warning ? 1u : 0u) << c.id;
    if (c.warning) {
      // rfind with position 0 tests for a prefix, so the table needs just the opening words of
      // each message.
      EXPECT_EQ(host.dialogs()[0].text.rfind(c.warning, 0), 0u) << host.dialogs()[0].text;
      EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);
    }
  }
}

TEST_F(MainWindowTest, TheLockClosesEveryChildAndEveryWindowOfItsOwn) {
  std::vector<std::unique_ptr<ChildWindow>> children;
  // With this many children, a closing loop that skipped entries while the collection shrank would
  // leave some loaded, and the count taken under the lock would be above 0.
  for (int i = 0; i < 60; ++i) {
    children.push_back(std::make_unique<ChildWindow>("frmFilha" + std::to_string(i)));
    children.back()->Show();
  }
  // Its refusal must neither stop the other windows from closing nor keep the lock screen from
  // appearing. It is left out of the vector, so it does not disturb the count.
  ChildWindow refusing("frmRecusa", true);
  refusing.Show();
  OtherWindow own;
  own.Show();
  OtherWindow hidden;  // loaded, never shown: the shared dialogs' kind of form
  hidden.Load();
  // The children close under the busy state.
  children.front()->unload_seen = [&] {
    EXPECT_EQ(main->stbStatusBar.Panel(1).Text(), security::kLockBusyText);
    EXPECT_FALSE(main->cmdBloquear_Sessao.Enabled());
  };
  // Starts at -1 so that a lock screen that never appeared is not mistaken for one that found no
  // child open.
  int open_under_lock = -1;
  host.on_modal<frmBloqueio>([&](frmBloqueio& lock) {
    open_under_lock = 0;
    for (const auto& c : children) open_under_lock += c->loaded() ? 1 : 0;
    lock.Hide();
  });
  main->cmdBloquear_Sessao.user_click();
  EXPECT_EQ(open_under_lock, 0);
  EXPECT_FALSE(own.loaded());
  EXPECT_TRUE(hidden.loaded());
  EXPECT_TRUE(refusing.loaded());
  EXPECT_TRUE(main->loaded());
}

TEST_F(MainWindowTest, TheLockCommandClosesTheChildWindowsUnderTheLockScreen) {
  ChildWindow first("frmPrimeira"), second("frmSegunda");
  first.Show();
  second.Show();
  // Recorded from inside the modal lock screen, since a check after the click could not tell
  // whether the children closed before or after it appeared.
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
  // An independent window as well as the main one must survive the No answer, which shows that
  // nothing is closed before the question is settled.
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

// Without the sales area the price list command says it is not available.
TEST_F(MainWindowTest, ThePriceListCommandSaysItIsNotAvailable) {
  // Earlier dialogs are dropped so that the count of 1 below covers this command alone.
  host.clear_dialogs();
  host.answer(shell::not_available_text("Lista de Preços"), ui::vbOK);
  main->CALL_Dravo_Lista_preco();
  EXPECT_EQ(host.dialogs().size(), 1u);
}

TEST_F(MainWindowTest, ConfirmingTheExitEndsTheSessionAndTheProgram) {
  OtherWindow other;
  other.Show();
  // Copied before the exit, so the lookup below does not depend on what the exit leaves in
  // Session().
  const std::string id = Session().SessionId;
  answer_exit(true);
  EXPECT_THROW(main->CALL_Sair(), ui::EndProgram);  // outside an event it reaches the caller
  EXPECT_TRUE(host.ended());
  EXPECT_FALSE(other.loaded());
  EXPECT_EQ(session_object(), nullptr);
  EXPECT_EQ(mod_Shared::audit_object(), nullptr);
  // The session's connection is gone, yet conn() still reads the row below, so the two do not
  // depend on each other.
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
  // The flag works for one close: user_close() unloads the window without asking and clears it, so
  // the next close puts the question again.
  main->set_bIsLogin(true);
  main->user_close();
  EXPECT_FALSE(main->loaded());
  EXPECT_FALSE(main->bIsLogin());
  EXPECT_FALSE(host.ended());
  EXPECT_FALSE(session_closed());
  // The last argument is the default returned when nothing is stored, so getting it back proves
  // this close saved no window position, unlike a confirmed exit.
  EXPECT_EQ(core::GetUserSetting(core::kUserSettingsApp, "Menu Position - 0000000009",
                                 "WindowState", "none"),
            "none");
  // Shown again by the new start, the next close asks again.
  main->show();
  answer_exit(false);
  main->user_close();
  EXPECT_TRUE(main->loaded());
}

// An unattended run never waits on a panel or a reminder; its session is stamped all the same.
TEST_F(MainWindowTest, ASilentSessionShowsNoPanelsNorReminders) {
  // The flag and the group message would bring both the panel and the board in a normal session,
  // so an empty list can be put down to Silent.
  add_user(true, "0000007");
  add_group_with_message("Reunião às 10h");
  std::vector<std::string> shown;
  shell::MainWindowHooks& hooks = shell::main_window_hooks();
  hooks.start_panel = [&] { shown.push_back("panel"); };
  hooks.message_board = [&] { shown.push_back("board"); };
  hooks.show_alerts = [&](bool) {
    shown.push_back("reminders");
    return true;
  };
  // Set before reopen(), because the first activation happens while the window is being shown.
  Session().Silent = true;
  reopen();
  EXPECT_EQ(main->Tag(), "#");
  conn().execute("UPDATE VOQ_Sessao SET sessa_ultima_atividade = '2000-01-01'");
  for (int tick = 0; tick < 3; ++tick) host.fire(main->tmrCRM);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(conn()
                  .open("SELECT sessa_ultima_atividade > '2000-01-02' FROM VOQ_Sessao")
                  .Fields(0)
                  .Value()
                  .as_bool());
}

TEST_F(MainWindowTest, ASilentSessionClosesWithoutAsking) {
  Session().Silent = true;
  // No answer is prepared for the exit question. The window unloads, but the session row stays
  // open and the program does not end, unlike a confirmed exit.
  main->user_close();
  EXPECT_FALSE(main->loaded());
  EXPECT_FALSE(session_closed());
  EXPECT_FALSE(host.ended());
}

}  // namespace
