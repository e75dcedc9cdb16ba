#include "shell/commands/command_registry.h"

#include "platform/vb/strings.h"

namespace shell {
namespace {

std::string fold(std::string_view name) { return vb::UCase(vb::Trim(name)); }

}  // namespace

void CommandRegistry::add(std::string_view name, Handler handler) {
  handlers_[fold(name)] = std::move(handler);
}

const CommandRegistry::Handler* CommandRegistry::find(std::string_view name) const {
  auto it = handlers_.find(fold(name));
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace shell
