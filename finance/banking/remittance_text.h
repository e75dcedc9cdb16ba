// Remittance files are written in the banks' 8-bit code page (ISO-8859-1), lines ended by
// CR LF: the program's UTF-8 texts are turned into it, a character outside it becoming "?".
#pragma once

#include <string>

namespace finance::banking {

std::string to_latin1(const std::string& utf8);

}  // namespace finance::banking
