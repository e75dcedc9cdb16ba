#include "invoicing/subforms/item_detail_dialogs.h"

#include "core/session_context.h"

namespace invoicing::subforms {

ItemDetailDialogs& item_detail_dialogs() { return Session().State<ItemDetailDialogs>(); }

}  // namespace invoicing::subforms
