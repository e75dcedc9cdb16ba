// A file's bytes, read whole in one call (pictures, drawings and attachments of megabytes).
#pragma once

#include <filesystem>
#include <optional>

#include "platform/vb/variant.h"

namespace vb {

// The bytes of the regular file at `path`; nothing when it is not one or cannot be read.
std::optional<Bytes> read_binary_file(const std::filesystem::path& path);

}  // namespace vb
