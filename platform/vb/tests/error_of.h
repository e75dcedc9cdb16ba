// The run-time error number an action raises, 0 when it raises none: tables of cases compare
// it with the number the original gives.
#pragma once

#include "platform/vb/error.h"

namespace vb {

inline long error_of(const auto& action) {
  try {
    action();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace vb
