// What the payment receipt reads and writes: the next receivable receipt number, taken under
// the numbering lock so two workstations never print the same one, and the branch of a
// receivable.
#pragma once

#include <string>

namespace finance::dialogs {

// The setting "NUMERO_RECIBO_CARTEIRA" increased by one and stored, ten digits; 0000000001
// (and nothing stored) when the setting has no row.
std::string take_receipt_number();
// The setting's current value.
std::string current_receipt_number();
// The receivable's branch key: the company code followed by its `tore_site`.
std::string receivable_site(const std::string& tore_pkey);
// Points the receipt rows at the branch whose data they print.
void set_receipt_site(const std::string& site_key);

}  // namespace finance::dialogs
