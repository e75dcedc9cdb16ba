// The due date of a stored installment, counted again from today when asked, and the change
// of a stored order's payment plan.
#include <cmath>

#include "core/clock/marn_generic_dates.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_save_context.h"

vb::DateTime Cls_Sell_Order::GetDueDate(const std::string& sSeto_Pkey,
                                        bool bRecalc_On_Faturamento) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT t.seto_date, t.seto_days, t.seto_type_days, i.tall_desvio FROM Sell_Order_ToReceive t"
      " JOIN Sell_Order o ON o.vivi_pkey = t.seto_vivi_fkey LEFT JOIN Installmenting i ON"
      " i.tall_pkey = o.vivi_tall_fkey WHERE t.seto_pkey = $1",
      {db::Value(sSeto_Pkey)});
  if (rs.EOF_()) return vb::DateTime();
  if (!bRecalc_On_Faturamento) {
    const db::Value stored = rs.Fields(0).Value();
    return stored.is_null() ? vb::DateTime() : stored.to_date().date_part();
  }
  const double days = sales::cut_decimals(sales::number_of(rs.Fields(1).Value()), 2);
  if (days == 0) return conn.server_now().date_part();
  vb::DateTime base = vb::Date();
  const int rule = static_cast<int>(sales::number_of(rs.Fields(2).Value()));
  return Marn_Generic::CalcDueDateByPeriod(base, static_cast<long>(std::nearbyint(days)), rule,
                                           core::trimmed(rs, 3))
      .date_part();
}

bool Cls_Sell_Order::Alterar_Condicao_Pagamento() {
  if (Pkey.empty()) return false;
  db::Connection& conn = Session().Connection();
  db::Recordset rs =
      conn.open("SELECT vivi_valu::text FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(Pkey)});
  Valu = rs.EOF_() ? vb::Currency()
                   : vb::Currency::parse(core::text_of(rs, 0)).value_or(vb::Currency());
  Marn_Generic::TransactionScope tx("Cls_Sell_Order.Alterar_Condicao_Pagamento()");
  conn.execute(
      "DELETE FROM Sell_Order_ToReceive_Detail WHERE sotd_seto_fkey IN (SELECT seto_pkey FROM"
      " Sell_Order_ToReceive WHERE seto_vivi_fkey = $1)",
      {db::Value(Pkey)});
  conn.execute("DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1", {db::Value(Pkey)});
  sales::SaveContext ctx(*this, conn);
  ctx.key = Pkey;
  ctx.is_new = true;  // the old plan is gone already
  sales::write_installment_rows(ctx);
  tx.commit();
  return true;
}
