// Timers fired by hand, and the session's form registry.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"

namespace ui_test {
namespace {

class TimerForm : public ui::Form {
 public:
  TimerForm() : ui::Form("frmTimer") {
    tmrLogin.Tick = [this] {
      ++ticks;
      tmrLogin.SetEnabled(false);  // fires once, as a start-up timer does
    };
  }
  ui::Timer tmrLogin{this, "tmrLogin", 2000};
  int ticks = 0;
};

TEST(TimerTest, ATimerRunsWhileEnabledWithAnIntervalAndItsFormLoaded) {
  TestHost host;
  TimerForm form;
  EXPECT_FALSE(host.running(form.tmrLogin));
  form.Load();
  EXPECT_TRUE(host.running(form.tmrLogin));
  host.fire(form.tmrLogin);
  EXPECT_EQ(form.ticks, 1);
  EXPECT_FALSE(host.running(form.tmrLogin));
  EXPECT_NONFATAL_FAILURE(host.fire(form.tmrLogin), "tmrLogin is not running");

  form.tmrLogin.SetEnabled(true);
  form.tmrLogin.SetInterval(0);
  EXPECT_FALSE(host.running(form.tmrLogin));
  form.tmrLogin.SetInterval(100);
  form.Unload();
  EXPECT_TRUE(host.running_timers().empty());
  EXPECT_EQ(form.ticks, 1);
}

class Shared : public ui::Form {
 public:
  Shared() : ui::Form("frmShared") {}
  ui::TextBox txtCampo{this, "txtCampo"};
  int loads = 0;

 protected:
  void Form_Load() override { ++loads; }
};

class Opener : public ui::Form {
 public:
  explicit Opener(ui::FormRegistry* forms) : ui::Form("frmOpener"), forms_(forms) {
    cmdUsar.Click = [this] {
      Shared& s = forms_->get<Shared>();
      s.Show();
      s.txtCampo.SetText("lido");
      forms_->unload<Shared>();
      // The unloaded instance stays readable until the event ends.
      read_after_unload = s.txtCampo.Text();
      fresh_is_other = &forms_->get<Shared>() != &s;
    };
  }
  ui::CommandButton cmdUsar{this, "cmdUsar"};
  std::string read_after_unload;
  bool fresh_is_other = false;

 private:
  ui::FormRegistry* forms_;
};

TEST(FormRegistryTest, OneInstanceUntilUnloadThenAFreshOne) {
  TestHost host;
  ui::FormRegistry forms;
  Shared& first = forms.get<Shared>();
  EXPECT_EQ(&forms.get<Shared>(), &first);
  first.Show();
  first.txtCampo.SetText("antigo");
  forms.unload<Shared>();

  Shared& second = forms.get<Shared>();
  second.Show();
  EXPECT_EQ(second.txtCampo.Text(), "");
  EXPECT_EQ(second.loads, 1);
  EXPECT_EQ(forms.find<Shared>(), &second);
}

TEST(FormRegistryTest, AnUnloadedInstanceIsDestroyedOnlyAfterTheEvent) {
  TestHost host;
  ui::FormRegistry forms;
  Opener opener(&forms);
  opener.Show();
  opener.cmdUsar.user_click();
  EXPECT_EQ(opener.read_after_unload, "lido");
  EXPECT_TRUE(opener.fresh_is_other);
  EXPECT_EQ(forms.discarded_count(), 0u);
}

TEST(FormRegistryTest, ClosingASharedFormByItsCloseBoxAlsoFreesIt) {
  TestHost host;
  ui::FormRegistry forms;
  Shared& first = forms.get<Shared>();
  first.Show();
  first.user_close();
  EXPECT_EQ(forms.find<Shared>(), nullptr);
  EXPECT_EQ(forms.discarded_count(), 0u);
}

class MainWindow : public ui::Form {
 public:
  explicit MainWindow(std::vector<std::string>* log) : ui::Form("mdiMain"), log_(log) {
    set_mdi_form(true);
  }

 protected:
  void Form_QueryUnload(int&, int mode) override {
    log_->push_back("mdiMain_QueryUnload " + std::to_string(mode));
  }
  void Form_Unload(int&) override { log_->push_back("mdiMain_Unload"); }

 private:
  std::vector<std::string>* log_;
};

class Child : public ui::Form {
 public:
  Child(std::string name, std::vector<std::string>* log) : ui::Form(name), log_(log) {
    set_mdi_child(true);
  }
  bool refuse = false;

 protected:
  void Form_QueryUnload(int& Cancel, int mode) override {
    log_->push_back(Name() + "_QueryUnload " + std::to_string(mode));
    if (refuse) Cancel = 1;
  }
  void Form_Unload(int&) override { log_->push_back(Name() + "_Unload"); }

 private:
  std::vector<std::string>* log_;
};

TEST(MdiTest, ClosingTheMainWindowAsksEveryChildFirst) {
  TestHost host;
  std::vector<std::string> log;
  MainWindow main(&log);
  Child a("frmA", &log), b("frmB", &log);
  main.Show();
  a.Show();
  b.Show();
  EXPECT_EQ(main.ActiveForm(), &b);

  b.refuse = true;
  main.user_close();
  EXPECT_TRUE(a.loaded() && b.loaded() && main.loaded());
  b.refuse = false;
  log.clear();
  main.user_close();
  EXPECT_THAT(log, ::testing::ElementsAre("mdiMain_QueryUnload 0", "frmA_QueryUnload 4",
                                          "frmB_QueryUnload 4", "frmA_Unload", "frmB_Unload",
                                          "mdiMain_Unload"));
  EXPECT_FALSE(main.loaded() || a.loaded() || b.loaded());
}

// A window its opener does not wait for: the opener's closing work runs once, whether the
// window hides itself (a save) or is closed by its box or with the main window, and the
// unloaded window is freed only after the event that closed it.
class Document : public ui::Form {
 public:
  explicit Document(std::vector<std::string>* log) : ui::Form("frmDocumento"), log_(log) {
    set_mdi_child(true);
    cmdSalvar.Click = [this] {
      txtNumero.SetText("0001");
      Hide();
      log_->push_back("after hide " + txtNumero.Text());
    };
  }
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar"};

 protected:
  void Form_Unload(int&) override { log_->push_back("unload"); }

 private:
  std::vector<std::string>* log_;
};

TEST(FormRegistryTest, AWindowBesideTheMenuRunsItsClosingOnceHoweverItCloses) {
  TestHost host;
  ui::FormRegistry forms;
  std::vector<std::string> log;
  MainWindow main(&log);
  main.Show();
  const auto open = [&] {
    return &forms.open_window(std::make_unique<Document>(&log), [&](Document& d) {
      log.push_back("closed " + d.txtNumero.Text() + (d.loaded() ? " loaded" : ""));
    });
  };
  Document* saved = open();
  EXPECT_TRUE(saved->Visible() && !saved->modal());
  EXPECT_TRUE(host.accepts_input(main));  // the menu stays at hand
  saved->cmdSalvar.user_click();
  EXPECT_THAT(log, ::testing::ElementsAre("closed 0001 loaded", "unload", "after hide 0001"));
  EXPECT_EQ(forms.open_window_count(), 0u);
  EXPECT_EQ(forms.discarded_count(), 0u);  // freed once the click was over

  log.clear();
  open()->user_close();
  EXPECT_THAT(log, ::testing::ElementsAre("unload", "closed "));
  log.clear();
  open();
  open();
  EXPECT_EQ(forms.open_window_count(), 2u);
  main.user_close();
  EXPECT_EQ(forms.open_window_count(), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "closed "), 2);
}

}  // namespace
}  // namespace ui_test
