// CommandRegistry: the main window's commands by name, as the menu and toolbar rows name them
// (`CALL_Cadastro_Clientes`). Names compare trimmed and without regard to letter case. A name
// added again replaces the earlier handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace shell {

class CommandRegistry {
 public:
  using Handler = std::function<void()>;

  void add(std::string_view name, Handler handler);
  // The handler of `name`, or null when there is none.
  const Handler* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  std::size_t size() const { return handlers_.size(); }

 private:
  std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace shell
