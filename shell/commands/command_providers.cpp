#include "shell/commands/command_providers.h"

#include <algorithm>
#include <vector>

#include "core/session/session_context.h"

namespace shell {
namespace {

struct Providers {
  std::vector<CommandProvider> list;
};

}  // namespace

void add_command_provider(CommandProvider provider) {
  std::vector<CommandProvider>& list = Session().State<Providers>().list;
  if (std::find(list.begin(), list.end(), provider) == list.end()) list.push_back(provider);
}

void run_command_providers(CommandRegistry& registry) {
  for (CommandProvider provider : Session().State<Providers>().list) provider(registry);
}

}  // namespace shell
