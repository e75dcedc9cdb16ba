// The receivable form's invoice-link button opens the fiscal document association dialog.
#include "finance/screens/titles/dialogs/invoice_association.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"

frmAccount_ToReceive_New::AssociationWiring::AssociationWiring(frmAccount_ToReceive_New& form) {
  form.invoice_association = finance::titles::choose_invoice;
}
