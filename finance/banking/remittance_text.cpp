#include "finance/banking/remittance_text.h"

namespace finance::banking {

std::string to_latin1(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
    size_t j = i + 1;
    for (int k = 0; k < extra && j < utf8.size(); ++k, ++j)
      code = (code << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    out += code <= 0xFF && extra > 0 ? static_cast<char>(code) : '?';
    i = extra > 0 ? j : i + 1;
  }
  return out;
}

}  // namespace finance::banking
