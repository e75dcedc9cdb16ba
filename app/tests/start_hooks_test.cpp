// The program's own start, run headless, installs every service hook of every built area:
// the hooks are enumerated from the session's hook registry, and only the hooks of features
// not built yet may hold the stand-in that says so (each listed here by name).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/program_services.h"
#include "core/services/hook_registry.h"
#include "core/session_context.h"
#include "shell/command_catalog.h"
#include "shell/command_providers.h"
#include "shell/command_registry.h"
#include "shell/transfer/transfer_commands.h"

namespace {

// The hooks of features this version does not have, and the feature each one names.
const std::map<std::string, std::string> kNotBuilt = {};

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
    EXPECT_TRUE(e.installed()) << e.area << ": " << e.name << " is not installed";
    const std::string feature = registry.not_built_feature(e.slot());
    const auto listed = kNotBuilt.find(e.name);
    if (listed == kNotBuilt.end()) {
      EXPECT_TRUE(feature.empty()) << e.name << " holds the stand-in of \"" << feature << "\"";
    } else {
      EXPECT_EQ(feature, listed->second) << e.name;
    }
  }
  for (const auto& [name, feature] : kNotBuilt) {
    EXPECT_NE(registry.find(name), nullptr) << name << " is listed but not declared";
  }
}

// The commands the main window carries out itself, besides those of the areas.
const std::set<std::string> kMainWindowCommands = {"CALL_Sair",
                                                   "CALL_Usuario_Alterar_Senha",
                                                   "CALL_Liberacao_Acesso",
                                                   "CALL_Painel_Controle",
                                                   "CALL_Bom_Dia",
                                                   "CALL_Crm_Central"};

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
