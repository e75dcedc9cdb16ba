// How other screens reach the bank file exchange: the reception screen of a return file, in
// collection or SISPAG mode, opened fresh and shown modally.
#pragma once

namespace finance::banking {

void open_return_file(bool sispag);
// The CNAB parameters of the bank accounts.
void open_cnab_parameters();

}  // namespace finance::banking
