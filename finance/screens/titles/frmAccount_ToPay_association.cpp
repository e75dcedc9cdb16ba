// The payable form's invoice-link button opens the fiscal document association dialog.
#include "finance/screens/titles/dialogs/invoice_association.h"
#include "finance/screens/titles/frmAccount_ToPay.h"

frmAccount_ToPay::AssociationWiring::AssociationWiring(frmAccount_ToPay& form) {
  form.invoice_association = finance::titles::choose_invoice;
}
