#include "purchasing/inbound/inbound_order_links.h"

#include "core/data/recordset_fields.h"
#include "purchasing/buy_orders/buy_order_deliveries.h"

namespace purchasing::inbound {

namespace {

vb::Currency quantity_of(const db::Recordset& rs) {
  const db::Value v = rs.Fields("fioi_qty").Value();
  if (v.is_null() || v.is_empty()) return vb::Currency();
  return vb::Currency::parse(v.to_text()).value_or(vb::Currency());
}

}  // namespace

Fiin_Buyo_Links Carrega_Pedidos_Item(db::Connection& conn, const std::string& item_key) {
  Fiin_Buyo_Links links;
  for (db::Recordset rs =
           conn.open("SELECT fioi_buyo_fkey, fioi_buoi_fkey, fioi_qty::text AS fioi_qty"
                     " FROM Fiscal_Document_In_Item_Buy_Order_Item WHERE fioi_fiit_fkey = $1"
                     " ORDER BY fioi_seq",
                     {db::Value(item_key)});
       !rs.EOF_(); rs.MoveNext())
    links.push_back({core::text_of(rs, "fioi_buyo_fkey"), core::text_of(rs, "fioi_buoi_fkey"),
                     quantity_of(rs)});
  return links;
}

void Estorna_Pedidos_Documento(db::Connection& conn, const std::string& document_key) {
  db::Recordset rs = conn.open(
      "SELECT fioi_pkey, fioi_buoi_fkey, fioi_qty::text AS fioi_qty"
      " FROM Fiscal_Document_In_Item_Buy_Order_Item WHERE fioi_fiin_fkey = $1 ORDER BY fioi_seq",
      {db::Value(document_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    buy_orders::take_back_received(conn, core::text_of(rs, "fioi_buoi_fkey"), quantity_of(rs));
    conn.execute("DELETE FROM Fiscal_Document_In_Item_Buy_Order_Item WHERE fioi_pkey = $1",
                 {rs.Fields("fioi_pkey").Value()});
  }
}

void Grava_Pedidos_Item(db::Connection& conn, const Fiin_Buyo_Links& links,
                        const std::string& document_key, const std::string& item_key,
                        const std::string& product_key) {
  for (const Cls_Fiin_Buyo& link : links) {
    conn.execute(
        "INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiit_fkey, fioi_buoi_fkey,"
        " fioi_fiin_fkey, fioi_buyo_fkey, fioi_qty, fioi_prod_fkey)"
        " VALUES ($1, $2, $3, $4, $5::numeric, $6)",
        {db::Value(item_key), db::Value(link.Buoi_Pkey), db::Value(document_key),
         db::Value(link.Buyo_Pkey), db::Value(link.buoi_qty.to_string()), db::Value(product_key)});
    buy_orders::add_received(conn, link.Buoi_Pkey, link.buoi_qty);
  }
}

}  // namespace purchasing::inbound
