#include "core/session/startup_housekeeping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/default_registers.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"

namespace {

class StartupHousekeepingTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000007";
    Session().Computer = "ESTACAO1";
    core::default_registers().create_missing = [] {};
  }
  void TearDown() override {
    Session() = SessionContext();
    SessionTest::TearDown();
  }
};

// The user who signs in at a workstation drops what an earlier run there left reserved, and
// anybody's reservation a day old; the same user's codes at another workstation, open there
// now, stay reserved.
TEST_F(StartupHousekeepingTest, ReleasesTheUsersReservationsOfThisWorkstationAndDayOldOnes) {
  conn().execute(
      "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey, "
      "coda_regi_date) VALUES "
      "('Customer', '01000101', 'ESTACAO1', '0000000007', GETDATE()), "
      "('Customer', '01000102', 'ESTACAO2', '0000000007', GETDATE()), "
      "('Customer', '01000103', 'ESTACAO2', '0000000007', GETDATE() - interval '2 days'), "
      "('Customer', '01000104', 'ESTACAO3', '0000000008', GETDATE() - interval '25 hours'), "
      "('Customer', '01000105', 'ESTACAO3', '0000000008', GETDATE() - interval '2 hours')");
  mod_Shared::StartupHousekeeping();
  db::Recordset rs = conn().open("SELECT coda_code FROM VOQ_CodeAllocation ORDER BY coda_code");
  std::vector<std::string> left;
  for (; !rs.EOF_(); rs.MoveNext()) left.push_back(rs.Fields(0).Value().text_or_empty());
  EXPECT_EQ(left, (std::vector<std::string>{"01000102", "01000105"}));
}

}  // namespace
