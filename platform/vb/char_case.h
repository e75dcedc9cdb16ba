// One character's case mapping by Unicode's rules, for a key as it is typed: 'á' gives 'Á'.
#pragma once

namespace vb {

char32_t UCaseChar(char32_t ch);
char32_t LCaseChar(char32_t ch);

}  // namespace vb
