// The branch list and the preferred branch dialog: the entries and their codes, the branch
// preselected, the list locked for a user who may not switch, and what each way out does.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/forms/branch_combo.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "security/screens/login/frmFilial_Preferencial.h"

namespace {

class BranchTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "#000000001";
    Session().BranchCode = "002";
    add_user(true, "010");
  }
  void add_site(const std::string& code, const std::string& alias, const std::string& cnpj) {
    conn().execute(
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_alia, site_docu_01,"
        " site_stat) VALUES ($1, '01', $2, $2, $3, $4, 'SP')",
        {db::Value("01" + code), db::Value(code), db::Value(alias), db::Value(cnpj)});
  }
  void add_user(bool may_switch, const std::string& default_branch) {
    conn().execute("DELETE FROM VOQ_User WHERE cuse_pkey = '#000000001'");
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_alternar_filial, cuse_filial_default)"
        " VALUES ('#000000001', 'MARIA', $1, $2)",
        {db::Value(may_switch ? 1 : 0), db::Value(default_branch)});
  }

  ui_test::TestHost host;
};

// A form holding a combo, as the forms that list branches do.
class ComboHolder : public ui::Form {
 public:
  ComboHolder() : ui::Form("frmHolder") {}
  ui::ComboBox combo{this, "cboFilial"};
};

TEST_F(BranchTest, EveryBranchInCodeOrderKeyedByItsCode) {
  add_site("010", "  depósito central ", "12.345.678/0001-95");
  add_site("002", "loja", "1234567000195");  // thirteen digits: zero-filled
  add_site("ABCDEFGHIJ", "", "");
  ComboHolder f;
  f.Load();
  mod_Shared::FillBranchCombo(f.combo, true);
  ASSERT_EQ(f.combo.ListCount(), 5);
  EXPECT_EQ(f.combo.List(0), mod_Shared::kAllBranches);
  EXPECT_EQ(mod_Shared::BranchCodeOf(f.combo, 0), "");
  // A branch without a CNPJ shows none; the code is the entry's key, never part of its text.
  const std::string expected[] = {"1 - MINHA EMPRESA", "2 - LOJA [01.234.567/0001-95]",
                                  "10 - DEPÓSITO CENTRAL [12.345.678/0001-95]", "0 - "};
  const std::string codes[] = {"001", "002", "010", "ABCDEFGHIJ"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.combo.List(i + 1), expected[i]);
    EXPECT_EQ(mod_Shared::BranchCodeOf(f.combo, i + 1), codes[i]);
  }
  EXPECT_EQ(f.combo.ListIndex(), 2);  // the session's branch
  EXPECT_TRUE(f.combo.Enabled());
}

TEST_F(BranchTest, TheFirstEntryWhenTheBranchIsNotListedAndLockedWithoutTheRight) {
  add_site("002", "loja", "");
  ComboHolder f;
  f.Load();
  struct Case {
    const char* branch;
    bool may_switch;
    bool user_row;
    int index;
  };
  for (const Case c : {Case{"099", true, true, 0}, Case{"", true, true, 0},
                       Case{"002", false, true, 1}, Case{"002", true, false, 1}}) {
    Session().BranchCode = c.branch;
    add_user(c.may_switch, "");
    if (!c.user_row) conn().execute("DELETE FROM VOQ_User");
    mod_Shared::FillBranchCombo(f.combo);
    EXPECT_EQ(f.combo.ListCount(), 2);
    EXPECT_EQ(f.combo.ListIndex(), c.index) << c.branch;
    EXPECT_EQ(f.combo.Enabled(), c.may_switch && c.user_row) << c.branch;
  }
}

TEST_F(BranchTest, TheDialogIsOpenedOnlyForSeveralBranchesAndAUserWhoMaySwitch) {
  // One branch: "001", no dialog.
  EXPECT_EQ(frmFilial_Preferencial::Choose_Branch("#000000001"), "001");
  add_site("002", "loja", "");
  add_user(false, "010");
  EXPECT_EQ(frmFilial_Preferencial::Choose_Branch("#000000001"), "010");
  add_user(true, "");
  ui::Screen::SetMousePointer(ui::vbHourglass);  // as the login's work leaves it
  host.on_modal<frmFilial_Preferencial>([](frmFilial_Preferencial& d) {
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);  // the user chooses with the arrow
    EXPECT_EQ(d.Caption(), " Filial Preferencial");
    EXPECT_EQ(d.cboFilial.ListCount(), 2);
    EXPECT_EQ(d.chosen_branch(), "002");  // the branch in use stays preselected
    d.cboFilial.user_select(0);
    d.cmdOk.user_click();
  });
  EXPECT_EQ(frmFilial_Preferencial::Choose_Branch("#000000001"), "001");
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbHourglass);  // the opener's work goes on
  ui::Screen::SetMousePointer(ui::vbDefault);
}

TEST_F(BranchTest, GivingUpTheDialogEndsTheProgram) {
  add_site("002", "loja", "");
  for (bool by_close_box : {false, true}) {
    ui_test::TestHost own;  // a fresh desktop for each ending
    own.on_modal<frmFilial_Preferencial>([&](frmFilial_Preferencial& d) {
      if (by_close_box) {
        d.user_close();
      } else {
        d.cmdFechar.user_click();
      }
    });
    EXPECT_THROW(frmFilial_Preferencial::Choose_Branch("#000000001"), ui::EndProgram);
    EXPECT_TRUE(own.ended()) << by_close_box;
  }
}

}  // namespace
