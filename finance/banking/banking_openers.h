// How other screens reach the bank file exchange: the reception screen of a return file, in
// collection or SISPAG mode, opened fresh and shown modally.
#pragma once

#include <string>
#include <vector>

namespace finance::banking {

void open_return_file(bool sispag);
// The CNAB parameters of the bank accounts.
void open_cnab_parameters();
// The collection remittance of the receivables marked on the title console.
void send_remittance(const std::vector<std::string>& tore_keys);

}  // namespace finance::banking
