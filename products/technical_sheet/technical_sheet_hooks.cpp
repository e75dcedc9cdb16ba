/*
 * Keeps the purchase-need calculation in session state; the returned reference lets a caller both
 * install and invoke it.
 */
#include "products/technical_sheet/technical_sheet_hooks.h"

#include "core/session/session_context.h"

namespace products::technical_sheet {

namespace {

struct Hooks {
  PurchaseNeedCalculation purchase_need;
};

}  // namespace

PurchaseNeedCalculation& purchase_need_calculation() {
  return Session().State<Hooks>().purchase_need;
}

}  // namespace products::technical_sheet
