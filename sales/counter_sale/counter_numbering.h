// Numbers of counter-sale documents: a prefix of the document kind (settings
// "ERP_FL_PREFIXO_DOC_ORC" and "ERP_FL_PREFIXO_DOC_PV") followed by a seven-digit counter per
// company, branch and prefix. A new document's number is reserved for the user in
// VOQ_CodeAllocation under the branch key followed by the number, so that no other
// workstation is given it while the document is on screen; the reservation is one row that
// the server keeps unique, and a number already stored is passed over. The saving routine
// checks the number once more under the branch's numbering lock.
#pragma once

#include <string>

namespace sales::counter_sale {

// The reservation table of a mode (0 budget, 1 order).
const char* document_table(int mode);
std::string document_prefix(int mode);

// The next free number of the mode in the branch, reserved for the user.
std::string Gerar_Numero_Documento(int eModo, const std::string& sFilial);
// Drops the user's reservation of the number in the branch.
void Liberar_Numero_Documento(int eModo, const std::string& sFilial, const std::string& sNumero);

}  // namespace sales::counter_sale
