#include "stock/queries/screen_openers.h"

#include "core/session/session_context.h"

namespace stock {

StockScreenOpeners& stock_screen_openers() { return Session().State<StockScreenOpeners>(); }

}  // namespace stock
