// Product code patterns: the next free product code of a pattern (a mask whose run of "?"
// positions receives a running number), with the pattern's suggested description and alias.
// Nothing is written and the number is not reserved: callers ask again when they save.
#pragma once

#include <string>

namespace stock {

// The next code: the highest number used by the products whose code fits the mask, plus one.
// sDesc and sAlia receive the pattern's suggestions when the pattern exists. An unknown pattern
// raises invalid argument (5); a pattern whose "?" positions are all used raises too, rather
// than hand back a code that already exists.
std::string GetCode_Schema(const std::string& sPaco_Pkey, std::string& sDesc, std::string& sAlia);

}  // namespace stock
