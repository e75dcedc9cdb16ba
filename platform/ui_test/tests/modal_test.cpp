// Modal dialogs through the headless Host: ShowModal runs the test's callback and returns when
// the dialog hides or unloads; the close box runs QueryUnload and Unload; End and errors.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;
using Log = std::vector<std::string>;

class Dialog : public ui::Form {
 public:
  explicit Dialog(Log* log) : ui::Form("frmDialogo"), log_(log) {
    cmdOk.Click = [this] {
      Success = true;
      Hide();
    };
    cmdFechar.Click = [this] {
      Success = false;
      Hide();
    };
    cmdSair.Click = [this] {
      log_->push_back("cmdSair_Click");
      ui::End();
    };
  }
  ui::TextBox txtNome{this, "txtNome"};
  ui::CommandButton cmdOk{this, "cmdOk", "OK"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};
  bool Success = false;
  bool keep_open = false;

 protected:
  void Form_Activate() override { log_->push_back("Dialog_Activate"); }
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    log_->push_back("Dialog_QueryUnload " + std::to_string(UnloadMode));
    if (keep_open) Cancel = 1;
  }
  void Form_Unload(int&) override { log_->push_back("Dialog_Unload"); }

 private:
  Log* log_;
};

class Caller : public ui::Form {
 public:
  explicit Caller(Log* log) : ui::Form("frmCaller"), dialog(log), log_(log) {
    cmdAbrir.Click = [this] {
      dialog.ShowModal();
      log_->push_back(std::string("after ShowModal, Success ") + (dialog.Success ? "1" : "0"));
    };
  }
  ui::CommandButton cmdAbrir{this, "cmdAbrir", "Abrir"};
  Dialog dialog;

 protected:
  void Form_Activate() override { log_->push_back("Caller_Activate"); }
  void Form_Deactivate() override { log_->push_back("Caller_Deactivate"); }

 private:
  Log* log_;
};

class ModalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    caller.Show();
    log.clear();
  }
  TestHost host;
  Log log;
  Caller caller{&log};
};

TEST_F(ModalTest, ShowModalRunsTheCallbackAndReturnsWhenTheDialogHides) {
  host.on_modal<Dialog>([&](Dialog& d) {
    log.push_back("callback");
    d.txtNome.user_type("Ana");
    d.cmdOk.user_click();
  });
  caller.cmdAbrir.user_click();
  EXPECT_THAT(log, ElementsAre("Caller_Deactivate", "Dialog_Activate", "callback",
                               "Caller_Activate", "after ShowModal, Success 1"));
  EXPECT_EQ(caller.dialog.txtNome.Text(), "Ana");
  EXPECT_TRUE(caller.dialog.loaded());
}

TEST_F(ModalTest, TheCloseBoxRunsQueryUnloadAndUnloadAndEndsTheModal) {
  host.on_modal("frmDialogo", [](ui::Form& d) { d.user_close(); });
  caller.cmdAbrir.user_click();
  EXPECT_THAT(log, ElementsAre("Caller_Deactivate", "Dialog_Activate", "Dialog_QueryUnload 0",
                               "Dialog_Unload", "Caller_Activate", "after ShowModal, Success 0"));
  EXPECT_FALSE(caller.dialog.loaded());
}

TEST_F(ModalTest, QueryUnloadCancelKeepsTheDialogOpen) {
  host.on_modal<Dialog>([](Dialog& d) {
    d.keep_open = true;
    d.user_close();
    EXPECT_TRUE(d.Visible());
    d.cmdFechar.user_click();
  });
  caller.cmdAbrir.user_click();
  EXPECT_TRUE(caller.dialog.loaded());
  EXPECT_EQ(log.back(), "after ShowModal, Success 0");
}

TEST_F(ModalTest, TheFormBelowAModalDialogTakesNoInput) {
  host.on_modal<Dialog>([&](Dialog& d) {
    EXPECT_THROW(caller.cmdAbrir.user_click(), ui::UserActionError);
    d.cmdFechar.user_click();
  });
  caller.cmdAbrir.user_click();
}

TEST_F(ModalTest, AModalWithoutCallbackOrLeftOpenFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(caller.cmdAbrir.user_click(), "frmDialogo");
  host.on_modal<Dialog>([](Dialog&) {});
  EXPECT_NONFATAL_FAILURE(caller.cmdAbrir.user_click(), "still shown after its callback");
  EXPECT_FALSE(caller.dialog.Visible());
}

TEST_F(ModalTest, EndInsideTheDialogStopsTheCallerToo) {
  host.on_modal<Dialog>([](Dialog& d) {
    d.cmdSair.user_click();
    d.cmdOk.user_click();  // the program is ending: no more events
  });
  caller.cmdAbrir.user_click();
  EXPECT_TRUE(host.ended());
  EXPECT_THAT(log, ElementsAre("Caller_Deactivate", "Dialog_Activate", "cmdSair_Click"));
  EXPECT_FALSE(caller.dialog.Success);
}

TEST(ErrorHandlerTest, AHandlerThatThrowsReachesTheErrorHandler) {
  TestHost host;
  ui::Form form("frmErro");
  ui::CommandButton cmdGo(&form, "cmdGo");
  cmdGo.Click = [] { throw vb::RuntimeError(13, "Type mismatch"); };
  form.Show();

  // The default handler shows the error's text.
  EXPECT_NONFATAL_FAILURE(cmdGo.user_click(), "Erro 13: Type mismatch");

  std::vector<std::string> seen;
  ui::set_error_handler([&](std::exception_ptr e) { seen.push_back(ui::error_text(e)); });
  cmdGo.Click = [] { throw std::runtime_error("falha de rede"); };
  cmdGo.user_click();
  ui::set_error_handler({});
  EXPECT_THAT(seen, ElementsAre("falha de rede"));
}

TEST(ErrorHandlerTest, ErrorsOfEventsCodeTriggersReachThatCode) {
  TestHost host;
  ui::Form form("frmErro");
  ui::TextBox txtValor(&form, "txtValor");
  txtValor.Change = [] { throw vb::RuntimeError(6, "Overflow"); };
  EXPECT_THROW(txtValor.SetText("1"), vb::RuntimeError);
}

}  // namespace
}  // namespace ui_test
