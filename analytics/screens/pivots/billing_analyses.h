// The billing analyses of the invoice console's "Consultas" tab: each analysis of its list
// run as its monthly pivot over the console's period and filter.
#pragma once

namespace analytics {

// Installs the runner into the console.
void install_billing_analyses();

}  // namespace analytics
