// The branch list keeps each branch's code as the entry's hidden key: the user sees number,
// alias and CNPJ only, and the code comes back from the entry, also after the list is sorted.
#include "core/screens/forms/branch_combo.h"

#include <gtest/gtest.h>

#include <string>

#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"

namespace {

class BranchComboTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "#000000001";
    Session().BranchCode = "010";
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_alternar_filial) VALUES "
        "('#000000001', 'MARIA', 1)");
    for (const auto& [code, alias, cnpj] :
         {std::tuple{"010", "depósito", "12345678000195"}, std::tuple{"002", "loja", ""}}) {
      conn().execute(
          "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_alia, "
          "site_docu_01, site_stat) VALUES ($1, '01', $2, $2, $3, $4, 'SP')",
          {db::Value(std::string("01") + code), db::Value(code), db::Value(alias),
           db::Value(cnpj)});
    }
  }
  struct Holder : ui::Form {
    Holder() : ui::Form("frmHolder") {}
    ui::ComboBox combo{this, "cboFilial"};
  };
  ui_test::TestHost host;
};

TEST_F(BranchComboTest, EntriesShowNoKeyAndGiveTheirCodeBack) {
  Holder f;
  f.Load();
  mod_Shared::FillBranchCombo(f.combo, true);
  ASSERT_EQ(f.combo.ListCount(), 4);
  struct Case {
    const char* text;
    const char* code;
  };
  const Case cases[] = {{mod_Shared::kAllBranches, ""},
                        {"1 - MINHA EMPRESA", "001"},
                        {"2 - LOJA", "002"},
                        {"10 - DEPÓSITO [12.345.678/0001-95]", "010"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.combo.List(i), cases[i].text);
    EXPECT_EQ(mod_Shared::BranchCodeOf(f.combo, i), cases[i].code) << cases[i].text;
  }
  // The session's branch is selected; a caller holding only the text still reads its code.
  EXPECT_EQ(f.combo.ListIndex(), 3);
  EXPECT_EQ(mod_Shared::BranchCodeOf(f.combo), "010");
  EXPECT_EQ(mod_Shared::BranchCodeOf(f.combo.Text()), "010");
  // Keys travel with their entries when the list is sorted.
  f.combo.SetSorted(true);
  EXPECT_EQ(ui::key_of(f.combo, ui::find_key(f.combo, "002")), "002");
  EXPECT_EQ(f.combo.List(ui::find_key(f.combo, "002")), "2 - LOJA");
  EXPECT_EQ(ui::find_key(f.combo, "999"), -1);
}

}  // namespace
