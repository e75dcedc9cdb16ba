// VoqMarn_Specific: printing routines that differ by installation. The coupon print for the
// Elgin and Sweda fiscal printers was never written: it prints nothing and says so.
#pragma once

#include <string_view>

namespace VoqMarn_Specific {

// Prints the coupon of a fiscal document on an Elgin or Sweda printer: always false, nothing
// printed.
bool PrintECFOther(std::string_view document_key);

}  // namespace VoqMarn_Specific
