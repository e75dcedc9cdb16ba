// The fiscal document association dialog as the title forms' invoice-link button uses it: the
// dialog's one instance, fresh, shown modally; the document chosen with the number, series and
// total the caller keeps.
#pragma once

#include "finance/screens/titles/title_form.h"

namespace finance::titles {

// True, with the choice filled, when the user associated a document.
bool choose_invoice(TitleForm& form, InvoiceChoice& choice);

}  // namespace finance::titles
