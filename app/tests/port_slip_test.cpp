// The sales flow screen's order print of the installation that prints to a slip printer goes
// through the port slip the program's start installs: the job reaches this workstation's port.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "invoicing/tests/slips_fixture.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"

namespace slips::test {
namespace {

class PortSlipTest : public SlipsTest {
 protected:
  void SetUp() override {
    SlipsTest::SetUp();
    app::install_program_services();
    slip_port_setting("LPT2");
    order("PV1", {{"1", "Cimento", "sc", 2, 30}});
  }
};

TEST_F(PortSlipTest, TheOrdersSlipReachesTheWorkstationsPort) {
  const auto& slip = sales::flow::order_action_services().port_slip;
  ASSERT_TRUE(slip);
  EXPECT_TRUE(slip(1, "PV1"));
  ASSERT_EQ(port->jobs.size(), 1u);
  EXPECT_EQ(port->jobs[0].port, "LPT2");
  EXPECT_FALSE(slip(1, "NONE"));  // no such order: nothing sent
  EXPECT_EQ(port->jobs.size(), 1u);
}

}  // namespace
}  // namespace slips::test
