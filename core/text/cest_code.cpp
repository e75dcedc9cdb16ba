#include "core/text/cest_code.h"

#include <string>

#include "platform/vb/strings.h"

namespace core {

bool cest_well_formed(std::string_view typed) {
  const std::string cest = vb::Trim(typed);
  if (cest.empty()) return true;
  int digits = 0;
  for (char c : cest) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c != '.') {
      return false;
    }
  }
  return digits == 7;
}

}  // namespace core
