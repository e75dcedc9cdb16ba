// The menu functions overview: the whole menu with every box unticked whatever rights exist,
// and nothing written when it closes.
#include <gtest/gtest.h>

#include "platform/ui_test/test_host.h"
#include "security/screens/rights/frmDireitos_Acesso.h"
#include "security/tests/security_test_support.h"

namespace {

class DireitosAcessoTest : public security_test::SecurityTest {
 protected:
  ui_test::TestHost host;
};

TEST_F(DireitosAcessoTest, ShowsTheMenuUntickedAndWritesNothing) {
  conn().execute(
      "INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_menu_name,"
      " msch_form_name_cadastro) VALUES ('K1', '0001', 'Cadastros', ''),"
      " ('K11', '000100001', 'Clientes', 'frmCustomer')");
  add_user({.key = "#000000009", .alia = "PEDRO"});
  add_right("#000000009", false, "K1", "", "H");
  add_right("#000000009", false, "K11", "frmCustomer", "HIEDP");

  frmDireitos_Acesso form;
  form.Show();
  ASSERT_EQ(form.rptTree.Rows().Count(), 2);
  ui::ReportRecord& cli = form.rptTree.Records().Record(0).Childs().Record(0);
  for (int c = 0; c <= 4; ++c) {
    EXPECT_TRUE(cli.Item(c).HasCheckbox()) << c;
    EXPECT_FALSE(cli.Item(c).Checked()) << c;
  }
  EXPECT_TRUE(cli.Tag().text_or_empty().empty());
  EXPECT_EQ(cli.Item(0).BackColor(), ui::RGB(235, 235, 235));
  const int widths[] = {1200, 200, 200, 200, 200, 1200, 100};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(form.rptTree.Columns().Column(c).Width(), widths[c]);

  cli.Item(0).SetChecked(true);
  form.host_resized(3000, 2000);
  ASSERT_TRUE(host.running(form.tmrResize));
  host.fire(form.tmrResize);
  EXPECT_FALSE(host.running(form.tmrResize));
  form.Unload();
  EXPECT_EQ(text("SELECT STRING_AGG(voqr_tag, ',' ORDER BY voqr_tag) FROM VOQ_Rights"), "H,HIEDP");
}

}  // namespace
