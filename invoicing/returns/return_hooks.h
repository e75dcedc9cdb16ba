// The credit voucher a sales return with exchange prints. ("Detalhes NF" opens the outgoing
// document through the viewer hook of invoicing/nfse/nfse_document_list.h.)
#pragma once

#include <string>

namespace invoicing::returns {

// Previews the credit voucher of a customer credit ("Finance_Contra_Vale.rpt", maximised,
// titled "Contra Vale - PREVIEW").
void PrintVale(const std::string& cred_pkey);

}  // namespace invoicing::returns
