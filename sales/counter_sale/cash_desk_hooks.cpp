/*
 * Keeps the screen callbacks in session state, reached by mutable reference.
 */
#include "sales/counter_sale/cash_desk_hooks.h"

#include "core/session/session_context.h"

namespace sales::cash_desk {

CashDeskScreens& cash_desk_screens() { return Session().State<CashDeskScreens>(); }

}  // namespace sales::cash_desk
