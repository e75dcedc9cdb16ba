#include "sales/order_release/order_release_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace sales::order_release {
namespace {

db::Connection& conn() { return Session().Connection(); }

const char* item_column(ItemText which) {
  return which == ItemText::Memo ? "seli_memo" : "seli_acompanhamento";
}
const char* order_column(OrderText which) {
  return which == OrderText::InvoiceMemo ? "vivi_memo" : "vivi_memo_interno";
}

}  // namespace

std::vector<CheckItem> order_items(const std::string& order_number, const std::string& site) {
  db::Recordset rs = conn().open(
      "SELECT seli_pkey, seli_vivi_fkey, seli_prod_desc, COALESCE(seli_qty, 0),"
      " seli_prod_fkey, seli_prod_bar__code, COALESCE(seli_qty_faturar, 0),"
      " COALESCE(seli_qty_faturado, 0), COALESCE(seli_qty_conferido, 0), seli_localizacao,"
      " seli_memo, seli_acompanhamento FROM Sell_Order_Iten JOIN Sell_Order ON seli_vivi_fkey ="
      " vivi_pkey WHERE vivi_docu_numb = $1 AND vivi_site = $2 ORDER BY seli_orde, seli_pkey",
      {db::Value(order_number), db::Value(site)});
  std::vector<CheckItem> items;
  for (; !rs.EOF_(); rs.MoveNext()) {
    CheckItem i;
    i.seli_pkey = core::text_of(rs, 0);
    i.vivi_pkey = core::text_of(rs, 1);
    i.description = core::trimmed(rs, 2);
    i.qty = rs.Fields(3).Value().to_double();
    i.prod_pkey = core::text_of(rs, 4);
    i.code = core::trimmed(rs, 5);
    i.released = rs.Fields(6).Value().to_double();
    i.invoiced = rs.Fields(7).Value().to_double();
    i.checked = rs.Fields(8).Value().to_double();
    i.location = core::trimmed(rs, 9);
    i.memo = core::trimmed(rs, 10);
    i.follow_up = core::trimmed(rs, 11);
    items.push_back(std::move(i));
  }
  return items;
}

void set_checked(const std::string& seli_pkey, const std::string& checked) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_qty_conferido = $1::numeric, seli_expo_date = NULL"
      " WHERE seli_pkey = $2",
      {db::Value(checked), db::Value(seli_pkey)});
}

void set_location(const std::string& seli_pkey, const std::string& location) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_localizacao = $1, seli_expo_date = NULL"
      " WHERE seli_pkey = $2",
      {db::Value(location), db::Value(seli_pkey)});
}

void set_item_text(const std::string& seli_pkey, ItemText which, const std::string& text) {
  conn().execute(std::string("UPDATE Sell_Order_Iten SET ") + item_column(which) +
                     " = $1 WHERE seli_pkey = $2",
                 {db::Value(text), db::Value(seli_pkey)});
}

std::string order_text(const std::string& vivi_pkey, OrderText which) {
  db::Recordset rs = conn().open(
      std::string("SELECT ") + order_column(which) + " FROM Sell_Order WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

void set_order_text(const std::string& vivi_pkey, OrderText which, const std::string& text) {
  conn().execute(
      std::string("UPDATE Sell_Order SET ") + order_column(which) + " = $1 WHERE vivi_pkey = $2",
      {db::Value(text), db::Value(vivi_pkey)});
}

}  // namespace sales::order_release
