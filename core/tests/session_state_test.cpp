// What a session registers or caches (the dialogs and forms other areas provide, the report
// previewer, the user's detailed rights) goes with it: a fresh session, as the next test gets,
// starts without them, and nothing registered for one session reaches the next. What is the
// program's (the main window, the Host) stays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/tests/recording_main_window.h"
#include "core/tests/session_test.h"
#include "platform/ui/form.h"
#include "platform/ui/host.h"
#include "platform/ui/list_box.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace {

class SessionStateTest : public voq::test::SessionTest {
 protected:
  void TearDown() override {
    Session() = SessionContext{};
    SessionTest::TearDown();
  }
  // A new session on the same connection, as a fixture starts each test with.
  void fresh_session() {
    auto connection = Session().release_connection();
    Session() = SessionContext{};
    Session().set_connection(std::move(connection));
  }
  std::string budget_request() {
    conn().execute(
        "INSERT INTO VOQ_Interop_Messages (itms_msg_id, itms_subject, itms_type)"
        " VALUES ('MSG-1', 'QUENDA_SEBU_NEW', 'REQUEST')");
    return "MSG-1";
  }

  ui_test::TestHost host;
};

class CountingPeriodDialog : public PostingPeriodDialog {
 public:
  explicit CountingPeriodDialog(int& shown) : shown_(shown) {}
  void select_module(std::string_view) override {}
  void show_modal() override { ++shown_; }
  void unload() override {}

 private:
  int& shown_;
};

// Each hook is registered, used once, and then asked for again in a fresh session: there it is
// no longer called, and the routine behaves as when nothing was registered.
TEST_F(SessionStateTest, HooksRegisteredForOneSessionAreGoneInTheNext) {
  ui::Form form("frmRateio");
  ui::ListBox list(&form, "lstRateio");
  list.AddItem(mod_Shared::account_share_line({"Administrativo", 100, "0100000001"}));
  Cls_Trevandolio periods;

  const struct {
    const char* what;
    std::function<void(int& calls)> register_hook;
    std::function<void()> use;
    const char* unregistered_message = nullptr;  // what the routine shows without the hook
  } cases[] = {
      {"account allocation editor",
       [](int& calls) {
         mod_Shared::register_account_allocation_editor(
             [&calls](std::vector<mod_Shared::AccountShare>&, vb::Currency) {
               return ++calls, false;
             });
       },
       [&] { mod_Shared::EditAccountAllocation(list, vb::Currency::from_double(10)); }},
      {"posting period dialog",
       [](int& calls) {
         Cls_Trevandolio::set_posting_period_dialog(
             [&calls] { return std::make_unique<CountingPeriodDialog>(calls); });
       },
       [&] { periods.Alterar_Periodo_Permitido(0); }},
      {"report previewer",
       [](int& calls) {
         Marn_Generic::register_report_previewer(
             [&calls](const Marn_Generic::ReportPreviewRequest&) { ++calls; });
       },
       [&] { Marn_Generic::Print_Boleto_Mask("T1"); },
       "A visualização de relatórios não está disponível nesta versão do sistema."},
      {"budget form",
       [](int& calls) {
         core::register_quenda_budget_form([&calls]() -> std::unique_ptr<core::QuendaBudgetForm> {
           ++calls;
           throw vb::RuntimeError(vb::kInvalidProcedureCall, "teste");
         });
       },
       [&] {
         conn().execute("DELETE FROM VOQ_Interop_Messages");
         core::answer_connector_message(budget_request());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    c.register_hook(calls);
    c.use();
    EXPECT_EQ(calls, 1) << "the registered hook is used";
    fresh_session();
    if (c.unregistered_message) host.answer(c.unregistered_message, ui::vbOK);
    c.use();
    EXPECT_EQ(calls, 1) << "the hook outlived its session";
  }
}

// The program's own state is not the user's: a new session, after a sign-out or in the next
// test, still finds the main window and the Host it had.
TEST_F(SessionStateTest, TheMainWindowAndTheHostOutliveTheSession) {
  voq::test::RecordingMainWindow main;
  core::register_main_window(&main);
  fresh_session();
  EXPECT_EQ(core::main_window(), &main);
  EXPECT_EQ(ui::current_host(), &host);
  core::register_main_window(nullptr);
}

TEST_F(SessionStateTest, TheDetailedRightsLoadedAreTheSessionsOwn) {
  conn().execute(
      "INSERT INTO VOQ_DetailedRight (deri_fkey, deri_modu, deri_form_name, deri_righ_tag)"
      " VALUES ('0000000001', 'VOQMAR', 'frmTest_Register', 'V')");
  Session().UserKey = "0000000001";
  ASSERT_TRUE(Marn_Generic::LoadDetailedRights());
  EXPECT_TRUE(Marn_Generic::DetailedRightsHoldForm("FRMTEST_REGISTER"));
  fresh_session();
  EXPECT_FALSE(Marn_Generic::DetailedRightsHoldForm("frmTest_Register"));
  EXPECT_FALSE(Marn_Generic::DetailedRights().is_open());
}

}  // namespace
