/*
 * Keeps the coupon before answering, so refused coupons are recorded too.
 */
#include "platform/reports/fiscal_printer.h"

namespace reports {

bool RecordingFiscalPrinter::print_coupon(const FiscalCoupon& coupon) {
  received.push_back(coupon);
  return accept;
}

}  // namespace reports
