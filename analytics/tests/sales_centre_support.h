// What the sales information centre's tests share: a signed-in session over the test
// database, the centre's rights given to the user, the user's employee (his own seller), the
// report folder and a headless host.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/ui_test/test_host.h"

namespace analytics::sales_centre::test {

class SalesCentreFixture : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
  }
  // A right of the centre's windows (every one of them when `right` is empty).
  void grant(const std::string& right = {}) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_menu = 'mnuSellHistorico' AND ($2 = ''"
        " OR fuse_function_name = $2)",
        {db::Value(Session().UserKey), db::Value(right)});
  }
  // The user's employee key: his own seller when a seller has it; null for none.
  void employee_of_user(const char* employee) {
    conn().execute("UPDATE VOQ_User SET cuse_empl_fkey = $1 WHERE cuse_pkey = $2",
                   {employee ? db::Value(employee) : db::Value(), db::Value(Session().UserKey)});
  }
  void report_folder() {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1)"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu",
        {db::Value(voq::test::source_path("analytics/reports"))});
  }
  ui_test::TestHost host;
};

}  // namespace analytics::sales_centre::test
