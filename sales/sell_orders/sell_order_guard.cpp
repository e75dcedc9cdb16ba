#include "sales/sell_orders/sell_order_guard.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "security/rights/Cls_Security.h"

namespace sales {

OrderIdentity order_identity(const std::string& vivi_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT o.vivi_docu_numb, c.cust_desc, c.cust_alia FROM Sell_Order o LEFT JOIN Customer c"
      " ON c.cust_pkey = o.vivi_cust_fkey WHERE o.vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

bool guarded_operation_allowed(const GuardedOperation& op, const OrderIdentity& order,
                               const std::string& vivi_pkey) {
  if (Marn_Generic::GetSetting(op.setting) != "1") return true;
  Cls_Security security;
  security.AddPendencia(op.item, 1, op.right);
  std::string event;
  return security.VerifyPendencias(op.memo, order.number, vivi_pkey, event, op.not_check_skill);
}

}  // namespace sales
