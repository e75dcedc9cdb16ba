// The invoicing run's voucher step: a customer voucher instead of a document, made from the
// orders through the sales voucher object, its slip printed. The run reaches it through
// run_dialogs().voucher.
#pragma once

namespace invoicing {

struct RunState;

bool make_voucher(RunState& s);

}  // namespace invoicing
