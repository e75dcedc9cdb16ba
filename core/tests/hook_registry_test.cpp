// The hook registry: a declared struct's members are enumerated by name, a stand-in of a
// feature not built says so and answers nothing, and a real service replaces it.
#include "core/services/hook_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace {

struct SampleHooks {
  std::function<bool(int& changed)> save;
  std::function<std::optional<std::string>()> pick;
};
SampleHooks& sample_hooks() { return Session().State<SampleHooks>(); }

class HookRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    core::services::declare_group(core::services::hook_registry(), "core", "SampleHooks",
                                  &sample_hooks, core::services::member("save", &SampleHooks::save),
                                  core::services::member("pick", &SampleHooks::pick));
  }
  void TearDown() override { Session() = SessionContext{}; }
  ui_test::TestHost host;
};

TEST_F(HookRegistryTest, AStandInSaysWhatIsMissingAndAnswersNothingUntilTheServiceComes) {
  const core::services::HookRegistry& r = core::services::hook_registry();
  const core::services::HookEntry* save = r.find("SampleHooks.save");
  ASSERT_NE(save, nullptr);
  ASSERT_NE(r.find("SampleHooks.pick"), nullptr);
  EXPECT_FALSE(save->installed());

  core::services::install_not_built(sample_hooks().save, "Gravação de Teste");
  core::services::install_not_built(sample_hooks().pick, "Escolha de Teste");
  EXPECT_TRUE(save->installed());
  EXPECT_EQ(r.not_built_feature(save->slot()), "Gravação de Teste");
  int changed = 7;
  host.answer("A função \"Gravação de Teste\" não está disponível nesta versão.", ui::vbOK);
  EXPECT_FALSE(sample_hooks().save(changed));  // never reports success
  EXPECT_EQ(changed, 7);
  host.answer("A função \"Escolha de Teste\" não está disponível nesta versão.", ui::vbOK);
  EXPECT_EQ(sample_hooks().pick(), std::nullopt);

  core::services::install(sample_hooks().save, [](int& c) {
    c = 1;
    return true;
  });
  EXPECT_EQ(r.not_built_feature(save->slot()), "");
  EXPECT_TRUE(sample_hooks().save(changed));
  EXPECT_EQ(changed, 1);
}

}  // namespace
