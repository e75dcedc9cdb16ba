// What the import declaration dialogs read: the international transport routes of the NF-e DI
// group, a reference table the program never writes.
#pragma once

#include <string>
#include <vector>

namespace purchasing::import {

// The routes above code 0, by code, each as "<code> - <name>".
std::vector<std::string> transport_routes();

}  // namespace purchasing::import
