// The title dialogs' tests: the finance fixture with a supplier, a customer, cash-flow classes
// of both natures, cost centres (the first the default), and the dialogs installed.
#pragma once

#include "finance/tests/finance_test_fixture.h"
#include "platform/ui_test/test_host.h"
#include "shell/commands/command_registry.h"

namespace finance::test {

class TitleDialogsTest : public FinanceTest {
 public:
  void SetUp() override;

  ui_test::TestHost host;
  shell::CommandRegistry registry;
};

}  // namespace finance::test
