// The receivables of an outgoing fiscal document, undone when the document is cancelled: its
// titles go with their cheques, daily invoice rows, movements and commission rows, and so do
// the titles that replaced them in a renegotiation, with the card-fee payables hanging on
// those. The fee payables of the document's own titles stay. Runs in the caller's transaction.
#pragma once

#include <string>

namespace finance {

void Undo_Document_Receivables(const std::string& sFiou_Pkey);

// Makes the undo the stock engine's cancellation calls (session state).
void install_document_receivables();

}  // namespace finance
