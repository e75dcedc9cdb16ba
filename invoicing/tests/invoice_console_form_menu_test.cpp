/*
 * Checks the ways into the console from outside: the menu command and the customer browser's
 * opener. SetUp stores two documents of different customers and registers the commands; the tests
 * then call the handlers and look the form up in the form registry, since the handlers do not
 * return it.
 */
#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/screens/console/frmManutNF_menu.h"
#include "invoicing/tests/invoice_console_fixture.h"
#include "platform/ui/form_registry.h"
#include "registers/customer/customer_browser_hooks.h"
#include "shell/commands/command_registry.h"

namespace invoicing::test {
namespace {

namespace cb = registers::customer_browser;

class ConsoleMenuTest : public InvoiceConsoleTest {
 protected:
  void SetUp() override {
    InvoiceConsoleTest::SetUp();
    doc({.key = "D1", .number = "0000000011", .customer = "01000001"});
    doc({.key = "D2", .number = "0000000012", .customer = "01000002"});
    item("D1", "I1", "P1", 2, 12);
    add_console_commands(registry);
  }
  // The opener is held outside this fixture, so it is cleared here or it would outlive the test.
  void TearDown() override {
    Forms().unload<frmManutNF>();
    cb::install_console(cb::Console::Invoices, nullptr);
    InvoiceConsoleTest::TearDown();
  }
  shell::CommandRegistry registry;
};

// Two documents are stored, so the empty grid shows that opening ran no query.
TEST_F(ConsoleMenuTest, TheMenuCommandShowsTheConsoleWithoutQuerying) {
  const shell::CommandRegistry::Handler* open = registry.find("CALL_Fat_NF");
  ASSERT_NE(open, nullptr);
  (*open)();
  frmManutNF* console = Forms().find<frmManutNF>();
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(console->Visible());
  EXPECT_EQ(console->rptNF.Records().Count(), 0);
  EXPECT_EQ(console->stdStatus.Panel(2).Text(), "0 notas fiscais localizadas...");
}

TEST_F(ConsoleMenuTest, TabsRunTheirOwnQueryAndTheOthersNone) {
  (*registry.find("CALL_Fat_NF"))();
  frmManutNF& console = *Forms().find<frmManutNF>();
  // Lifts the default period, so the stored documents are found whatever their date.
  console.dtrPeriodo.SetStartDate(std::nullopt);
  console.tabNF.user_select_tab(frmManutNF::kTabAnalitico);
  EXPECT_EQ(console.rptNF_Anal.Records().Count(), 1);
  // Kept for comparison: a query run by either of the next two tabs or by the refresh would
  // rewrite this text.
  const std::string items = console.stdStatus.Panel(2).Text();
  console.tabNF.user_select_tab(frmManutNF::kTabConsultas);
  console.tabNF.user_select_tab(frmManutNF::kTabGraficos);
  console.cmdRefreshGrid_Click();
  EXPECT_EQ(console.stdStatus.Panel(2).Text(), items);
  console.tabNF.user_select_tab(frmManutNF::kTabSintetico);
  EXPECT_EQ(console.rptNF.Records().Count(), 2);
}

TEST_F(ConsoleMenuTest, TheCustomerBrowserOpensAFreshConsoleOnTheCustomersDocumentsOfAnyDate) {
  (*registry.find("CALL_Fat_NF"))();
  // Leaves a filter in the old console; it must be gone after the opener has run.
  Forms().find<frmManutNF>()->txtNota.SetText("0000000099");
  const cb::ConsoleOpener& opener = cb::console_opener(cb::Console::Invoices);
  ASSERT_TRUE(opener);
  opener("01000001", "Cliente Um");
  frmManutNF& console = *Forms().find<frmManutNF>();
  EXPECT_EQ(console.txtNota.Text(), "");
  EXPECT_FALSE(console.dtrPeriodo.has_period());
  ASSERT_EQ(console.perDestinatario.ListCount(), 1);
  EXPECT_EQ(console.perDestinatario.GetPkey(0), "01000001");
  // Only D1 belongs to this customer; D2 is left out.
  ASSERT_EQ(console.rptNF.Records().Count(), 1);
}

}  // namespace
}  // namespace invoicing::test
