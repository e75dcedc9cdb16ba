// The transmitter's folder of a branch (setting "NFE_UNINFE_PATH") and the shared rules for
// the return files in it: listing a kind, their error texts, and moving a processed file to
// the log folder "VoqMarn_Log".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/nfe/transmitter_files.h"

namespace fiscal::nfe {

// The branch's transmitter folder; nullopt when the setting is blank, so that nothing outside
// a configured folder is ever read or moved.
std::optional<TransmitterFolder> transmitter_folder(const std::string& branch);

// The ordinary files of `folder` whose names end with `ending` (letters compared without
// regard to case), sorted by name; hidden files (a writer's temporary names) are not listed.
// A missing or unreadable folder lists nothing.
std::vector<std::filesystem::path> list_files(const std::filesystem::path& folder,
                                              std::string_view ending);

// True when `name` ends with `ending`, letters compared without regard to case.
bool ends_with_nocase(std::string_view name, std::string_view ending);

// The text of an error file: its lines joined with CR LF, none after the last. Text that is no
// valid UTF-8 is read as Windows-1252, the transmitter's code page.
std::string error_text(const std::filesystem::path& file);

// Moves a return file into the log folder under its own name (replacing an older copy),
// creating the log folder when it is missing; the path it now has there. Nullopt, with the
// file left in place, when it could not be moved (another workstation took it first, or the
// folder is read-only).
std::optional<std::filesystem::path> take_to_log(const TransmitterFolder& folder,
                                                 const std::filesystem::path& file);

}  // namespace fiscal::nfe
