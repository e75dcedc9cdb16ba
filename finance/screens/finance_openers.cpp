/*
 * Gives access to the session's slots for screens opened from finance. Both accessors return
 * references into one session-held OpenersState, so an opener assigned through them is what later
 * callers in that session get.
 */
#include "finance/screens/finance_openers.h"

#include "core/session/session_context.h"

namespace finance {

namespace {
struct OpenersState {
  reports::ReportScreens reports;
  cash_flow::BuyOrderViewer buy_order;
};
}  // namespace

reports::ReportScreens& reports::report_screens() {
  return Session().State<OpenersState>().reports;
}

cash_flow::BuyOrderViewer& cash_flow::buy_order_viewer() {
  return Session().State<OpenersState>().buy_order;
}

}  // namespace finance
