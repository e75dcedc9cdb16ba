// The program's own start, run headless, installs every service hook of every built area:
// the hooks are enumerated from the session's hook registry, and only the hooks of features
// not built yet may hold the stand-in that says so (each listed here by name).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/program_services.h"
#include "core/services/hook_registry.h"
#include "core/session_context.h"

namespace {

// The hooks of features this version does not have, and the feature each one names.
const std::map<std::string, std::string> kNotBuilt = {
};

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

}  // namespace
