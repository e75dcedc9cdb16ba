// The Code 128 texts that the label templates print in a Code 128 bar-code font: each character
// of the text draws one symbol (start, data in code sets B and C, the modulo-103 check and the
// stop). Symbol v is the character v + 32 up to 94 and v + 105 from 95 on, as the font's
// code page holds them; the text is UTF-8, so symbols 95 to 106 are U+00C8 to U+00D3.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace products::labels {

// The font text of a code, or the empty text for an empty code or one holding a character
// other than the printable ASCII ones (32 to 126) and the shift symbol "Ë".
std::string Encode_Barcode(std::string_view code);

// The symbol values the text stands for (start first, stop last); empty for an empty text.
std::vector<int> barcode_symbols(std::string_view font_text);

}  // namespace products::labels
