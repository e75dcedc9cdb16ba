// File names as the workstation's users know them: report templates, layouts and other files
// are named in settings and tables in whatever letter case someone typed, and must be found
// on a file system that tells the cases apart.
#pragma once

#include <filesystem>

namespace vb {

// The path itself when it exists; otherwise the entry of its folder whose name equals the
// path's file name in any letter case (the first in name order when several do);
// otherwise the path unchanged. Only the last element is matched this way.
std::filesystem::path existing_path_any_case(const std::filesystem::path& path);

}  // namespace vb
