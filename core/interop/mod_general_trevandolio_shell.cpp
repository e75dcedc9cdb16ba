#include "core/interop/mod_general_trevandolio_shell.h"

#include <cctype>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "core/interop/mod_api.h"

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

bool IsWebAddress(std::string_view address) {
  auto starts = [&](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
  };
  return (starts("http://") || starts("https://")) &&
         address.find_first_of(" \t\r\n\"") == std::string_view::npos;
}

}  // namespace mod_General_Trevandolio
