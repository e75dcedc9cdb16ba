#include "purchasing/buy_orders/buy_order_rights.h"

#include "core/session/session_context.h"
#include "security/rights/Cls_Security.h"

namespace purchasing::buy_orders {

bool may_change_orders(OrderRight right) {
  Cls_Security security;
  const security::FormRights rights = security.rights_on_form(kOrdersForm, Session().UserKey);
  switch (right) {
    case OrderRight::Delete:
      return rights.Exclusao;
    case OrderRight::Insert:
      return rights.Inclusao;
    case OrderRight::Confirm:
    case OrderRight::Edit:
      return rights.Edicao;
  }
  return false;
}

}  // namespace purchasing::buy_orders
