#include "core/mod_general_trevandolio_shell.h"

#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "core/mod_api.h"

namespace mod_General_Trevandolio {

void ShellStart(std::string_view address) {
  if (address.empty()) return;
  try {
    auto opener = std::make_unique<mod_API::ChildProcess>(
        std::vector<std::string>{"xdg-open", std::string(address)},
        mod_API::ChildProcess::Options{.environment = {}, .search_path = true});
    // Nobody waits for the opener; a thread of its own collects it when it ends.
    std::thread([p = std::move(opener)] { p->wait_blocking({}); }).detach();
  } catch (const std::exception&) {
    // An address that cannot be opened is simply not opened: the caller offers it as a
    // convenience and goes on either way.
  }
}

}  // namespace mod_General_Trevandolio
