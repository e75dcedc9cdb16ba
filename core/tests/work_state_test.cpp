// The busy state and the wait window: what BeginWork and EndWork do to the main window and the
// pointer (also without a main window, in silent mode and when a step fails), and the wait
// window's message, close button and countdown.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmWork.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/work_window.h"
#include "core/session/session_context.h"
#include "core/tests/recording_main_window.h"
#include "platform/ui/constants.h"
#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui_test/test_host.h"

namespace {

class FakeMainWindow : public voq::test::RecordingMainWindow {
 public:
  FakeMainWindow() {
    bar_control.SetMax(50);
    window = &main_form;
    bar = &bar_control;
  }
  ui::Form main_form{"mdiMain"};
  ui::ProgressBar bar_control{&main_form, "pgbProgress"};
};

class WorkStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Marn_Generic::InstallWorkWindow();
    Session().Silent = false;
    core::register_main_window(&main);
  }
  void TearDown() override {
    Marn_Generic::EndWork();
    core::register_main_window(nullptr);
    Session().Silent = false;
  }

  ui_test::TestHost host;
  FakeMainWindow main;
};

TEST_F(WorkStateTest, BeginWorkShowsTheBusyStateAndASecondCallOnlyChangesTheMessage) {
  Marn_Generic::BeginWork("Carregando pedidos...");
  EXPECT_EQ(host.mouse_pointer(), ui::vbHourglass);
  EXPECT_EQ(main.status[1], "Carregando pedidos...");
  EXPECT_TRUE(main.taskbar);
  EXPECT_FALSE(main.lock_enabled);

  Marn_Generic::BeginWork("Aguarde...");
  EXPECT_EQ(main.status[1], "Aguarde...");
  EXPECT_EQ(host.mouse_pointer(), ui::vbHourglass);
  EXPECT_FALSE(main.lock_enabled);
}

TEST_F(WorkStateTest, EndWorkClearsEverythingAndClosesTheWaitWindow) {
  Marn_Generic::BeginWork("Aguarde...");
  main.bar_control.SetMin(5);
  main.bar_control.SetValue(30);
  Marn_Generic::ShowWorkForm("Gerando documento...");
  ASSERT_NE(Marn_Generic::find_work_form(), nullptr);
  frmWork& work = *Marn_Generic::find_work_form();
  ASSERT_TRUE(work.Visible());

  Marn_Generic::EndWork();
  EXPECT_EQ(main.status[1], "");
  EXPECT_EQ(main.bar_control.Min(), 0);
  EXPECT_EQ(main.bar_control.Value(), 0);
  EXPECT_FALSE(main.taskbar);
  EXPECT_TRUE(main.lock_enabled);
  EXPECT_FALSE(work.loaded());
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);

  // Twice, or with no busy state at all, is harmless.
  Marn_Generic::EndWork();
  EXPECT_TRUE(main.lock_enabled);
}

TEST_F(WorkStateTest, EndWorkRestoresThePointerWhenAStepFailsOrThereIsNoMainWindow) {
  Marn_Generic::BeginWork("Aguarde...");
  main.fail_status = true;
  Marn_Generic::EndWork();
  EXPECT_TRUE(main.lock_enabled);
  EXPECT_FALSE(main.taskbar);
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);

  core::register_main_window(nullptr);
  Marn_Generic::BeginWork("Sem janela principal");
  EXPECT_EQ(host.mouse_pointer(), ui::vbHourglass);
  Marn_Generic::EndWork();
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);
}

TEST_F(WorkStateTest, BusyWorkEndsTheBusyStateOnEveryWayOutOfTheBlock) {
  auto busy_now = [&] { return main.status[1] != "" || !main.lock_enabled; };
  // Left by an exception: nothing stays busy.
  try {
    Marn_Generic::BusyWork busy("Importando...");
    busy.message("Importando 50 de 200");
    EXPECT_EQ(main.status[1], "Importando 50 de 200");
    EXPECT_EQ(host.mouse_pointer(), ui::vbHourglass);
    throw std::runtime_error("falhou");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(busy_now());
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);

  // Ended sooner, before a message box: the busy state the next work begins is left alone.
  {
    Marn_Generic::BusyWork busy("Gravando...");
    busy.end();
    EXPECT_FALSE(busy_now());
    Marn_Generic::BeginWork("Outro trabalho");
  }
  EXPECT_EQ(main.status[1], "Outro trabalho");
  EXPECT_EQ(host.mouse_pointer(), ui::vbHourglass);
}

TEST_F(WorkStateTest, SilentModeLeavesTheMainWindowAloneAndShowsNoWaitWindow) {
  main.status[1] = "VOQ";
  main.bar_control.SetValue(20);
  Session().Silent = true;

  Marn_Generic::BeginWork("Faturando...");
  EXPECT_EQ(main.status[1], "VOQ");
  EXPECT_FALSE(main.taskbar);
  EXPECT_TRUE(main.lock_enabled);
  Marn_Generic::ShowWorkForm("Gerando duplicatas...");
  frmWork* work = Marn_Generic::find_work_form();
  EXPECT_TRUE(work == nullptr || !work->loaded());

  main.lock_enabled = false;
  Marn_Generic::EndWork();
  EXPECT_EQ(main.status[1], "VOQ");
  EXPECT_EQ(main.bar_control.Value(), 20);
  EXPECT_FALSE(main.lock_enabled);
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);
}

TEST_F(WorkStateTest, TheWaitWindowCountsDownModallyAndClosesItselfAtZero) {
  // Progress texts shown first, without blocking, then the minimum wait.
  Marn_Generic::ShowWorkForm("Gerando documento...");
  std::vector<std::string> labels;
  bool close_enabled = true;
  int close_box_left_it_open = 0;
  host.on_modal<frmWork>([&](frmWork& work) {
    close_enabled = work.cmdFechar.Enabled();
    labels.push_back(work.lblMensagem.Caption());
    work.user_close();  // a minimum wait cannot be cut short
    close_box_left_it_open += work.Visible() ? 1 : 0;
    while (work.loaded()) {
      host.fire(work.tmrContagem);
      labels.push_back(work.lblMensagem.Caption());
    }
  });
  Marn_Generic::ShowWorkForm("NF-e em transmissão, aguarde...", false, 3);

  EXPECT_FALSE(close_enabled);
  EXPECT_EQ(close_box_left_it_open, 1);
  EXPECT_EQ(labels, (std::vector<std::string>{"NF-e em transmissão, aguarde... (3 segundos)",
                                              "NF-e em transmissão, aguarde... (2 segundos)",
                                              "NF-e em transmissão, aguarde... (1 segundos)",
                                              "NF-e em transmissão, aguarde..."}));
  frmWork* work = Marn_Generic::find_work_form();
  EXPECT_TRUE(work == nullptr || !work->loaded());
}

TEST_F(WorkStateTest, TheCloseButtonWorksOnlyWhenClosingIsAllowed) {
  Marn_Generic::ShowWorkForm("Processando...", false);
  frmWork& work = Marn_Generic::work_form();
  EXPECT_FALSE(work.cmdFechar.Enabled());
  work.user_close();
  EXPECT_TRUE(work.Visible());

  // A modal window with no countdown and no close button would never return: it stays
  // modeless. With the close button allowed it is modal and the button closes it.
  Marn_Generic::ShowWorkForm("Processando...", false, 0, true);
  EXPECT_TRUE(work.Visible());
  EXPECT_FALSE(work.modal());

  Marn_Generic::EndWork();
  host.on_modal<frmWork>([](frmWork& w) { w.cmdFechar.user_click(); });
  Marn_Generic::ShowWorkForm("Pode fechar", true, 0, true);
  frmWork* again = Marn_Generic::find_work_form();
  EXPECT_TRUE(again == nullptr || !again->loaded());
}

TEST_F(WorkStateTest, TheProgressLayoutShowsTheBar) {
  frmWork& work = Marn_Generic::work_form();
  work.Load();
  EXPECT_FALSE(work.pgbStatus.Visible());
  work.AjustarParaProgresso();
  EXPECT_TRUE(work.pgbStatus.Visible());
  work.Unload();
}

}  // namespace
