// Installs what the customer vouchers' billing needs of the invoicing area (the voucher print,
// the receivable titles of the billed document and the split by billing groups); the program's
// start calls it.
#pragma once

namespace invoicing {

void install_voucher_billing();

}  // namespace invoicing
