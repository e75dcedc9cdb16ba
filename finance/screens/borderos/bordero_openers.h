// How the title console reaches the payment borderôs: a new borderô of the payables it hands
// (its number when the user confirmed it) and the borderô console.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace finance::borderos {

std::optional<std::string> generate_bordero(const std::vector<std::string>& payables);
void open_bordero_console();

}  // namespace finance::borderos
