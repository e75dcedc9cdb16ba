// The generic search over the company's equipment by description, as the internal service
// order forms open it from their equipment fields.
#pragma once

#include <string>

namespace services::internal {

// The key of the equipment the user chose; empty when the search was left without a choice.
std::string search_equipment();

}  // namespace services::internal
