// CustomerCheckState: the customer card's private values used by its checks before saving,
// its field events and its history tab.
#pragma once

namespace registers {

struct CustomerCheckState {};

}  // namespace registers
