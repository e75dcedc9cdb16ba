// Installs the service-order console's invoicing and remittance forms.
#pragma once

namespace services::billing {

void install_billing_services();

}  // namespace services::billing
