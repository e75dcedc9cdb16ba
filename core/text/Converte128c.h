// Converte128c: digit texts (an NF-e access key) as the characters a Code 128 bar-code font
// draws in code set C. The font's characters are those of the label templates: symbol value v
// is the Windows-1252 character v + 32 for v up to 94 and v + 105 for 95 to 106.
#pragma once

#include <string>
#include <string_view>

namespace Converte128c {

// Start C, one symbol per pair of digits, the modulo-103 check symbol and Stop, as UTF-8
// text. "" when the text is empty, holds anything but digits or has an odd number of them:
// code set C cannot draw it, and no bar code is better than a wrong one.
std::string EncodeCode128C(std::string_view digits);

}  // namespace Converte128c
