// The run-time error an action raises, compared with its number (0 when it raises none); the
// shared test support's error_of, for the tests of this layer.
#pragma once

#include "platform/testing/support.h"

namespace vb {

using voq::test::error_of;

}  // namespace vb
