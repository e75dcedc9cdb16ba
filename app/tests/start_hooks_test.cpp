// The program's own start, run headless, installs every service hook of every built area:
// the hooks are enumerated from the session's hook registry, and only the hooks of features
// not built yet may hold the stand-in that says so (each listed here by name).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/program_services.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "shell/commands/command_catalog.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"
#include "shell/menu/main_window_hooks.h"
#include "shell/screens/transfer/transfer_commands.h"

namespace {

// The hooks of features this version does not have, and the feature each one stands for: each
// is either empty (its caller leaves the step out or says the feature is not available) or
// holds the stand-in that names that feature. A hook whose feature is built leaves this list.
const std::map<std::string, std::string> kNotBuilt = {
    {"FiscalPrinterDevice.printer", "Impressora Fiscal"},
};

// Features not built whose hooks stay empty, because their callers run them as a device: there
// the step is left out, where a stand-in would show a dialog in the middle of the work.
const std::set<std::string> kLeftEmpty = {"FiscalPrinterDevice.printer"};

class StartHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    app::install_program_services();
  }
  void TearDown() override { Session() = SessionContext{}; }
};

TEST_F(StartHooksTest, EveryHookOfEveryBuiltAreaIsInstalledByTheStart) {
  const core::services::HookRegistry& registry = core::services::hook_registry();
  ASSERT_FALSE(registry.entries().empty());
  for (const core::services::HookEntry& e : registry.entries()) {
    const std::string feature = registry.not_built_feature(e.slot());
    const auto listed = kNotBuilt.find(e.name);
    if (listed == kNotBuilt.end()) {
      EXPECT_TRUE(e.installed()) << e.area << ": " << e.name << " is not installed";
      EXPECT_TRUE(feature.empty()) << e.name << " holds the stand-in of \"" << feature << "\"";
    } else if (kLeftEmpty.count(e.name) == 0) {
      // A feature not built yet still answers: its stand-in says so in Portuguese.
      EXPECT_EQ(feature, listed->second) << e.name << " must hold the not-built stand-in";
    } else {
      EXPECT_FALSE(e.installed()) << e.name << " is installed: its feature is built";
    }
  }
  for (const auto& [name, feature] : kNotBuilt) {
    EXPECT_NE(registry.find(name), nullptr) << name << " is listed but not declared";
  }
}

// The main window's start panel, message board, CRM reminders and events centre are the
// program's own.
TEST_F(StartHooksTest, TheMainWindowsPanelsAreTheProgramsOwn) {
  shell::MainWindowHooks& hooks = shell::main_window_hooks();
  EXPECT_TRUE(core::services::holds_service(hooks.start_panel));
  EXPECT_TRUE(core::services::holds_service(hooks.message_board));
  EXPECT_TRUE(core::services::holds_service(hooks.due_wall_alerts));
  EXPECT_TRUE(core::services::holds_service(hooks.show_alerts));
  EXPECT_TRUE(core::services::holds_service(hooks.close_popup));
  EXPECT_TRUE(core::services::holds_service(hooks.events_centre));
}

// The commands the main window carries out itself, besides those of the areas; its personal
// panel command shows the panel the analytics area installs.
const std::set<std::string> kMainWindowCommands = {"CALL_Sair", "CALL_Usuario_Alterar_Senha",
                                                   "CALL_Liberacao_Acesso", "CALL_Painel_Controle",
                                                   "CALL_Bom_Dia"};

// The catalogue says of each command what the program's start makes of it: a form command has
// a handler of an area (or of the main window), a "not yet available" one has none, so no
// built form answers that it is not available and no missing one vanishes from the menu.
TEST_F(StartHooksTest, TheCommandCatalogueMatchesTheHandlersTheStartRegisters) {
  shell::CommandRegistry areas;
  shell::add_transfer_commands(areas);
  shell::run_command_providers(areas);
  for (const shell::CatalogCommand& c : shell::command_catalog()) {
    const bool handled = areas.contains(c.name) || kMainWindowCommands.count(c.name) > 0;
    switch (c.kind) {
      case shell::CommandKind::Form:
        EXPECT_TRUE(handled) << c.name << " (\"" << c.title << "\") opens no form";
        break;
      case shell::CommandKind::NotYetAvailable:
        EXPECT_FALSE(handled) << c.name << " (\"" << c.title
                              << "\") has a form but the catalogue says it is not available";
        break;
      case shell::CommandKind::Retired:
        break;
    }
  }
}

}  // namespace
