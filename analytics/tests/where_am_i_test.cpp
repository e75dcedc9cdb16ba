// The where-am-I dialog: the note saved as the user's event of the category "AAA", and the
// board of its second tab.
#include <gtest/gtest.h>

#include <string>

#include "analytics/screens/start_panel/frmOnde_Estou.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace analytics {
namespace {

// Signs in as "ana" and links the user to an employee, so a saved note has an owner.
class WhereAmITest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Session().UserLogin = "ana";
    // The UPDATE has no WHERE, so every row of VOQ_User points to employee E1.
    conn().execute_script(
        "INSERT INTO Employee (empl_pkey, empl_desc, empl_inativo) VALUES ('E1', 'ANA', 0);"
        "UPDATE VOQ_User SET cuse_empl_fkey = 'E1'");
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  ui_test::TestHost host;
};

TEST_F(WhereAmITest, TheNoteIsSavedAsTheUsersEventAndTheBoardShowsIt) {
  bool shown = false;
  // Registered before show_where_am_i, because the handler runs while that call has the dialog
  // open.
  host.on_modal<frmOnde_Estou>([&](frmOnde_Estou& f) {
    shown = true;
    EXPECT_EQ(f.tabOnde.Tab(), 0);
    // Nothing typed: refused, nothing written.
    host.answer("Informe onde você está.", ui::vbOK);
    f.txtOnde.user_type("   ");
    f.cmdSalvar.user_click();
    EXPECT_EQ(scalar("SELECT count(*) FROM CRM_Follow_Up"), "0");
    f.txtOnde.SetText("");
    f.txtOnde.user_type(" no cliente são joão ");
    f.cmdSalvar.user_click();
    // A failed ASSERT leaves only this lambda, so the checks after show_where_am_i still run.
    ASSERT_EQ(f.tabOnde.Tab(), 1);
    ASSERT_EQ(f.rptConsulta.Records().Count(), 1);
    // The typed " no cliente são joão " comes back trimmed and in capitals, accented letters
    // included.
    EXPECT_EQ(f.rptConsulta.Records().Record(0).PreviewText(), "Onde Estou: NO CLIENTE SÃO JOÃO");
    f.cmdFechar.user_click();
  });
  show_where_am_i();
  // Without this flag, a dialog that never opened would skip the handler's checks unnoticed.
  EXPECT_TRUE(shown);
  // concat_ws drops nulls, so COALESCE puts "-" in their place and keeps the columns countable;
  // the cast to char cuts "true" to "t".
  EXPECT_EQ(
      scalar("SELECT concat_ws('|', crmf_owner_cuse_fkey, crmf_crmc_fkey, crmf_assunto,"
             " crmf_memo, COALESCE(crmf_para_empl_fkey, '-'),"
             " COALESCE(crmf_cust_fkey, '-'), (crmf_data_inicio IS NOT NULL)::text::char) FROM"
             " CRM_Follow_Up"),
      "0000000001|AAA|Onde Está ANA?|Onde Estou: NO CLIENTE SÃO JOÃO|-|-|t");
  // The menu opens a fresh dialog each time: nothing typed before is there.
  host.on_modal<frmOnde_Estou>([&](frmOnde_Estou& f) {
    EXPECT_EQ(f.txtOnde.Text(), "");
    f.cmdFechar.user_click();
  });
  show_where_am_i();
}

}  // namespace
}  // namespace analytics
