// The registers program (cadastros_sim), installed with this one, keeps the registers the menu
// calls obsolete here: job positions, departments, families 1 to 3, manufacturers, units,
// product types, regions and lines of business. Where it is installed, their commands open the
// register there, on this session's database and as its user (a one-time session pass in its
// environment, no second login); where it is not, they keep their message.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The registers program's name of the register a menu command names; null for the commands
// it does not keep.
const char* registers_table_of(std::string_view command);

// Where the registers program is beside a program in `folder`: in the same folder, as
// installed, or in the build tree's tools/cadastros_sim/; none when it is not there.
std::optional<std::filesystem::path> find_registers_program(const std::filesystem::path& folder);

// How the registers program is found and started: the session's, so that a test can stand in
// for the outside program. `find` gives its path (none: not installed); `start` runs it with
// its arguments and "NAME=value" environment entries, false when it could not start.
struct RegistersProgram {
  using Find = std::function<std::optional<std::filesystem::path>()>;
  using Start = std::function<bool(const std::vector<std::string>& argv,
                                   const std::vector<std::string>& environment)>;
  Find find;
  Start start;
};
// The session's place of the program: beside this program, started as a window of its own.
RegistersProgram& registers_program();

// Starts the registers program on register `table`, for the session's database and user; it
// runs beside this program, in a window of its own. False when the program is not installed
// or could not start (its pass is then used up at once).
bool open_registers_program(const std::string& table);

}  // namespace shell
