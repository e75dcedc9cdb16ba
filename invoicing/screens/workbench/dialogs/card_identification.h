// The card data of a document's card receivables, asked of the user receivable by receivable in
// the card dialog (frmFaturamento_Cartao), once the invoicing run committed the document.
#pragma once

#include <string>

namespace invoicing::workbench {

// Identificar_Recebimentos_Cartao: one card dialog per card receivable still to identify.
void identify_card_receivables(const std::string& fiou_pkey);

}  // namespace invoicing::workbench
