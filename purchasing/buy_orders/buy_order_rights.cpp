/*
 * Answers whether the session user holds a right on a form. Each public function names the form,
 * and holds looks the rights up again on every call and picks the flag for the right asked.
 */
#include "purchasing/buy_orders/buy_order_rights.h"

#include "core/session/session_context.h"
#include "security/rights/Cls_Security.h"

namespace purchasing::buy_orders {

namespace {

bool holds(const char* form, OrderRight right) {
  Cls_Security security;
  const security::FormRights rights = security.rights_on_form(form, Session().UserKey);
  switch (right) {
    case OrderRight::Delete:
      return rights.Exclusao;
    case OrderRight::Insert:
      return rights.Inclusao;
    case OrderRight::Confirm:
    case OrderRight::Edit:
      return rights.Edicao;
  }
  // A value outside the enumerators is refused.
  return false;
}

}  // namespace

bool may_change_orders(OrderRight right) { return holds(kOrdersForm, right); }

bool may_change_requests(OrderRight right) { return holds(kRequestsForm, right); }

bool may_update_product_prices() { return holds("frmProduct_New", OrderRight::Edit); }

}  // namespace purchasing::buy_orders
