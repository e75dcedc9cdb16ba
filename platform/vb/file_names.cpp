/*
 * Finds a file whose name may differ in letter case, scanning its folder only when the exact path
 * is not found.
 */
#include "platform/vb/file_names.h"

#include <system_error>

#include "platform/vb/strings.h"

namespace vb {

std::filesystem::path existing_path_any_case(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || std::filesystem::exists(path, ec)) return path;
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string wanted = UCase(path.filename().string());
  std::filesystem::path found;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::filesystem::path name = it->path().filename();
    // Directory order is unspecified, so keeping the smallest match makes the choice repeatable.
    if (UCase(name.string()) == wanted && (found.empty() || name < found)) found = name;
  }
  if (found.empty()) return path;
  // A bare name comes back bare, without the "." used for the scan.
  return path.has_parent_path() ? path.parent_path() / found : found;
}

}  // namespace vb
