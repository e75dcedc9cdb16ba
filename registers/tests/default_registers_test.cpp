// The default customer and supplier the start's housekeeping creates through the registers'
// installed service.
#include "core/services/default_registers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "registers/party/party_services_install.h"

namespace {

class DefaultRegistersTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    registers::install_party_services();
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
};

TEST_F(DefaultRegistersTest, TheConsumerTakesTheBranchAddressAndAnExistingRegisterIsKept) {
  conn().execute("UPDATE Site SET site_city = 'CAMPINAS' WHERE site_pkey = '01001'");
  conn().execute("INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('01000000', 'JÁ EXISTE')");
  core::create_default_registers();
  core::create_default_registers();  // a second start adds nothing
  EXPECT_EQ(text("SELECT cust_code || '|' || cust_desc || '|' || cust_alia || '|' || cust_city"
                 " || '|' || cust_stat || '|' || count(*) OVER () FROM Customer"),
            "000000|CONSUMIDOR|CONSUMIDOR|CAMPINAS|SP|1");
  // Active, so no sale to it warns of its status; a status left empty is mended, a chosen one
  // is kept.
  EXPECT_EQ(text("SELECT cust_status FROM Customer"), "2");
  for (const auto& [stored, after] :
       {std::pair{"NULL", "2"}, {"''", "2"}, {"' '", "2"}, {"'10'", "10"}}) {
    conn().execute(std::string("UPDATE Customer SET cust_status = ") + stored);
    core::create_default_registers();
    EXPECT_EQ(text("SELECT cust_status FROM Customer"), after) << stored;
  }
  EXPECT_EQ(text("SELECT dist_desc || '|' || count(*) OVER () FROM Distributor"), "JÁ EXISTE|1");
}

TEST_F(DefaultRegistersTest, TheIssuerSupplierIsCreatedWhenMissing) {
  core::create_default_registers();
  EXPECT_EQ(text("SELECT dist_pkey || '|' || dist_code || '|' || dist_desc || '|' ||"
                 " dist_is___ente FROM Distributor"),
            "01000000|000000|CLIENTE EMITENTE|0");
}

}  // namespace
