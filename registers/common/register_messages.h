// The message a register's check gives for its invalid fields, as the toolbar machinery shows
// it under "Os dados não foram preenchidos corretamente!": three lines separated by a carriage
// return alone; empty when no field is invalid.
#pragma once

#include <string>
#include <vector>

namespace registers {

std::string invalid_fields_message(const std::vector<std::string>& captions);

}  // namespace registers
