// The CEST (Código Especificador da Substituição Tributária) as the NF-e takes it: seven digits,
// written bare ("0100100") or with its dots ("01.001.00").
#pragma once

#include <string_view>

namespace core {

// True for an empty field (no CEST) and for seven digits with or without their dots.
bool cest_well_formed(std::string_view typed);

inline constexpr const char* kCestMessage =
    "O Código CEST deve ter 7 dígitos (por exemplo 01.001.00).";

}  // namespace core
