#include "sales/order_entry/invoice_item_import.h"

#include "core/session/session_context.h"

namespace sales {

InvoiceItemImport& invoice_item_import() { return Session().State<InvoiceItemImport>(); }

}  // namespace sales
