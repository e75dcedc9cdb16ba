// Remittance files are written in the banks' 8-bit code page (ISO-8859-1), lines ended by
// CR LF: the program's UTF-8 texts are turned into it, a character outside it becoming "?".
// A remittance is written into a folder under a name of its own: a file of that name already
// there (another remittance, perhaps not yet sent to the bank) is never replaced; the new one
// takes the name with "-2", "-3"... before its extension.
#pragma once

#include <filesystem>
#include <string>

namespace finance::banking {

std::string to_latin1(const std::string& utf8);

// The folder as the screens show it: "/" as separator, ending with one.
std::string with_slash(std::string folder);

// `name` in `folder`, or the first free name after it.
std::filesystem::path unused_path(const std::filesystem::path& folder, const std::string& name);

// Writes `content` as it stands; a failed write leaves no file and raises a Portuguese message.
void write_remittance_file(const std::filesystem::path& path, const std::string& content);

}  // namespace finance::banking
