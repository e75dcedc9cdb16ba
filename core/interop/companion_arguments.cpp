#include "core/interop/companion_arguments.h"

#include <string_view>

namespace core {

std::map<std::string, std::string> companion_arguments(int argc, char** argv) {
  std::map<std::string, std::string> out;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a.size() < 2 || a.front() != '/') continue;
    const auto colon = a.find(':');
    if (colon == std::string_view::npos) continue;
    out[std::string(a.substr(1, colon - 1))] = std::string(a.substr(colon + 1));
  }
  return out;
}

}  // namespace core
