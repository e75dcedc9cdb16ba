// Installs the prints of issued documents where the rest of the system reaches them: the
// workbench and invoice console (DANFE, mirror, RPS), the print dialog's series "1" to "5"
// and the e-mail attachments of authorised documents (their PDF copy). Bank slips print
// through the boleto generator of the bank-collection area; until it is installed the prints
// generate none.
#pragma once

namespace invoicing::printing {

void install_document_printing();

}  // namespace invoicing::printing
