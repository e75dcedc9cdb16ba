// The fixture of the record-form machinery tests: the session's user and workstation, the table
// Test_Canal with its catalogue row, a menu item for the form, and builders for the user's
// rights, detailed rights and a second workstation's reservations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/numbering/marn_generic_codes.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "forms/masterdata/tests/channel_form.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "platform/ui_test/test_host.h"

namespace masterdata_test {

class MasterFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000001";
    Session().Computer = "ESTACAO1";
    Session().CompanyCode = "01";
    conn().execute(
        "CREATE TABLE Test_Canal (tcan_pkey citext PRIMARY KEY, tcan_desc citext,"
        " tcan_note citext)");
    conn().execute(
        "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name,"
        " tabi_site) VALUES ('Test_Canal', 'tcan', 3, 'Canais de Teste', 0)");
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES"
        " ('0000000001', 'ANA', 'Ana'), ('0000000002', 'BETO', 'Beto')");
    conn().execute(
        "INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_menu_name, msch_form_name_cadastro)"
        " VALUES ('MTC', 'Canais', 'frmTest_Canal')");
  }

  // The session user's rights letters on the form.
  void grant(const std::string& letters) {
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MTC', $1, 'frmTest_Canal')",
        {db::Value(letters)});
  }
  void grant_detailed(const std::string& letters) {
    conn().execute(
        "INSERT INTO VOQ_DetailedRight (deri_fkey, deri_modu, deri_form_name, deri_righ_tag)"
        " VALUES ('0000000001', 'VOQMAR', 'frmTest_Canal', $1)",
        {db::Value(letters)});
  }
  void add_channel(const std::string& key, const std::string& desc) {
    conn().execute("INSERT INTO Test_Canal (tcan_pkey, tcan_desc) VALUES ($1, $2)",
                   {db::Value(key), db::Value(desc)});
  }
  std::string desc_of(const std::string& key) {
    db::Recordset rs =
        conn().open("SELECT tcan_desc FROM Test_Canal WHERE tcan_pkey = $1", {db::Value(key)});
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  // Every reservation as "code@user".
  std::vector<std::string> reservations() {
    std::vector<std::string> out;
    db::Recordset rs =
        conn().open("SELECT coda_code || '@' || coda_cuse_fkey FROM VOQ_CodeAllocation ORDER BY 1");
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  // Whether a second workstation could reserve the key of Test_Canal now (it keeps it).
  bool other_user_takes(const std::string& key) {
    Marn_Generic::CodeHolder other{&conn(), "0000000002", "ESTACAO2", "01", "001"};
    return Marn_Generic::try_reserve_code("Test_Canal", key, other);
  }

  template <class F>
  std::unique_ptr<F> open() {
    auto f = std::make_unique<F>();
    f->Show();
    return f;
  }

  // The user clicks the toolbar button of the key.
  static void press(ClassicChannelForm& f, const char* key) {
    f.tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(f, key));
  }
  static void press(BarChannelForm& f, const char* key) {
    f.cmbToolbar.user_execute(*mod_Cadastro_Codejock::GetToolbarButton(f, key));
  }

  // The enabled keys of the toolbar, in button order.
  static std::vector<std::string> enabled(ClassicChannelForm& f) {
    std::vector<std::string> out;
    for (int i = 1; i <= f.tlbToolBar.ButtonCount(); ++i) {
      if (f.tlbToolBar.Button(i).Enabled()) out.push_back(f.tlbToolBar.Button(i).Tag());
    }
    return out;
  }
  static std::vector<std::string> enabled(BarChannelForm& f) {
    std::vector<std::string> out;
    ui::CommandBarControls& controls = f.cmbToolbar.Item(1).Controls();
    for (int i = 1; i <= controls.Count(); ++i) {
      if (controls.Item(i).Enabled()) out.push_back(controls.Item(i).Parameter());
    }
    return out;
  }

  ui_test::TestHost host;
};

}  // namespace masterdata_test
