#include "sales/order_changes/delivery_date_store.h"

#include <utility>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "sales/order_release/order_release_hooks.h"

namespace sales::order_changes {
namespace {

constexpr const char* kConfirmSource = "frmPedVenda_DataEntrega.cmdAlterar_Click()";
constexpr const char* kOrderChoice =
    " WHERE (($1 <> '' AND vivi_docu_numb = $1) OR ($1 = '' AND vivi_pkey = $2))";

db::Connection& conn() { return Session().Connection(); }

}  // namespace

std::vector<DatedItem> dated_items_of(db::Recordset rs) {
  std::vector<DatedItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    DatedItem i;
    i.code = core::text_of(rs, 0);
    i.description = core::text_of(rs, 1);
    i.unit = core::text_of(rs, 2);
    i.qty = rs.Fields(3).Value().to_double();
    if (!rs.Fields(4).Value().is_null()) i.delivery = rs.Fields(4).Value().to_date();
    i.days = rs.Fields(5).Value().is_null() ? 0 : rs.Fields(5).Value().to_long();
    i.seli_pkey = core::text_of(rs, 6);
    out.push_back(std::move(i));
  }
  return out;
}

std::vector<DatedItem> dated_items(const std::string& number, const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      std::string("SELECT btrim(seli_prod_bar__code), seli_prod_desc, seli_prod_unit,"
                  " COALESCE(seli_qty, 0), seli_deli_date, seli_deli_date::date - GETDATE()::date,"
                  " seli_pkey FROM Sell_Order_Iten JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey") +
          kOrderChoice + " ORDER BY vivi_pkey, seli_orde, seli_pkey",
      {db::Value(number), db::Value(vivi_pkey)});
  return dated_items_of(std::move(rs));
}

std::optional<DatedOrder> dated_order(const std::string& number, const std::string& vivi_pkey) {
  db::Recordset rs =
      conn().open(std::string("SELECT vivi_docu_numb, cust_alia FROM Sell_Order JOIN Customer ON"
                              " vivi_cust_fkey = cust_pkey") +
                      kOrderChoice + " ORDER BY vivi_pkey LIMIT 1",
                  {db::Value(number), db::Value(vivi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return DatedOrder{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

void confirm_delivery_dates(const std::vector<DatedItem>& items) {
  if (items.empty()) return;
  const auto& forecast = order_release::order_release_hooks().production_forecast;
  Marn_Generic::TransactionScope tx(kConfirmSource);
  for (const DatedItem& i : items) {
    const db::Value date = i.delivery ? db::Value(*i.delivery) : db::Value::null();
    conn().execute(
        "UPDATE Sell_Order_Iten SET seli_deli_date = $1, seli_deli_date_original = $1,"
        " seli_entrega_fabrica = $1 WHERE seli_pkey = $2",
        {date, db::Value(i.seli_pkey)});
    if (forecast && i.delivery) forecast(conn(), i.seli_pkey, i.delivery->date_part());
  }
  tx.commit();
}

}  // namespace sales::order_changes
