// Renumbering of an outgoing document once its final number is known: the document, its
// kardex rows, its own receivable titles ("N/i" with the optional "-total" suffix of setting
// "TORE_DOC_TOTAL_PARCELAS") and, one level down, the titles that replaced them in a
// renegotiation ("-Rk"), with those titles' fee payables and bank movements. Runs inside the
// caller's transaction; opens none of its own.
#pragma once

#include <string>

namespace fiscal::nf {

// The number as the document stores it: trimmed, "0" on the left to ten characters; a number
// of ten characters or more stays whole.
std::string document_number(const std::string& number);

// Renumbers the document's own titles and their replacements with the document number `n`.
// Positions follow the titles' keys, so that a renumbering gives the same positions each time.
void renumber_titles(const std::string& fiou_pkey, const std::string& n);

}  // namespace fiscal::nf
