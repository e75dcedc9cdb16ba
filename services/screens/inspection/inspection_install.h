// What the inspection screens install at the program's start: the service-order console's
// identification commands open them.
#pragma once

namespace services::inspection {

void install_inspection_services();

}  // namespace services::inspection
