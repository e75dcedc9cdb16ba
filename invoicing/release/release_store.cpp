#include "invoicing/release/release_store.h"

#include <algorithm>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing::release {

namespace {

double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// A number field of the order as its text box shows it ("" for NULL).
std::string number_text(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? std::string() : vb::number_text(v.to_currency());
}

ProductName product_where(const char* column, const std::string& value) {
  db::Recordset rs = Session().Connection().open(
      std::string("SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE ") + column +
          " = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(value)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

}  // namespace

ProductName product_by_key(const std::string& prod_pkey) {
  return product_where("prod_pkey", prod_pkey);
}
ProductName product_by_code(const std::string& bar_code) {
  return product_where("prod_bar__code", bar_code);
}

OrderHeader read_order(const std::string& vivi_pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT o.vivi_docu_numb, o.vivi_regi_date, o.vivi_cust_fkey, c.cust_alia, o.vivi_carr_marc,"
      " o.vivi_carr_nume, o.vivi_carr_qty, o.vivi_carr_espe, o.vivi_carr_peso_brut,"
      " o.vivi_carr_peso_liqu, m.moty_requisicao_compra,"
      " m.moty_bloquear_lib_vivi_sem_saldo_fisico FROM Sell_Order o LEFT JOIN Customer c ON"
      " c.cust_pkey = o.vivi_cust_fkey LEFT JOIN Moviment_Type m ON m.moty_pkey ="
      " o.vivi_moty_fkey WHERE o.vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  OrderHeader h;
  if (rs.EOF_()) return h;
  h.found = true;
  h.docu_numb = core::trimmed(rs, "vivi_docu_numb");
  const db::Value date = rs.Fields("vivi_regi_date").Value();
  h.regi_date = date.is_null() ? "" : vb::Trim(date.to_text());
  h.customer =
      vb::Mid(core::text_of(rs, "vivi_cust_fkey"), 3) + " - " + core::trimmed(rs, "cust_alia");
  h.carr_marc = core::trimmed(rs, "vivi_carr_marc");
  h.carr_nume = core::trimmed(rs, "vivi_carr_nume");
  h.carr_qty = number_text(rs, "vivi_carr_qty");
  h.carr_espe = core::trimmed(rs, "vivi_carr_espe");
  h.carr_peso_brut = number_text(rs, "vivi_carr_peso_brut");
  h.carr_peso_liqu = number_text(rs, "vivi_carr_peso_liqu");
  h.requisition_mode = core::flag(rs, "moty_requisicao_compra");
  h.block_without_stock = core::flag(rs, "moty_bloquear_lib_vivi_sem_saldo_fisico");
  return h;
}

std::vector<ReleaseLine> read_lines(const std::string& vivi_pkey, bool requisition_mode,
                                    bool show_settled, bool show_zero_price) {
  db::Connection& conn = Session().Connection();
  std::string sql =
      "SELECT i.seli_pkey, i.seli_prod_fkey, i.seli_almx_fkey, COALESCE(i.seli_qty, 0) AS q,"
      " COALESCE(i.seli_qty_faturado, 0) AS f, COALESCE(i.seli_qty_cancelado, 0) AS c,"
      " i.seli_prod_bar__code, i.seli_prod_desc, i.seli_prod_unit, p.prod_service,"
      " p.prod_codigo_fabricante, p.prod_sc_produto, COALESCE(t.released, 0) AS released, " +
      stock::Cls_Stock::total_qty_sql("i.seli_prod_fkey", "i.seli_almx_fkey") +
      " AS physical FROM Sell_Order_Iten i LEFT JOIN Product p ON p.prod_pkey = i.seli_prod_fkey"
      // What every order holds released of the order's products, summed once per product.
      " LEFT JOIN (SELECT r.seli_prod_fkey, SUM(r.seli_qty_faturar) AS released FROM"
      " Sell_Order_Iten r WHERE r.seli_prod_fkey IN (SELECT seli_prod_fkey FROM Sell_Order_Iten"
      " WHERE seli_vivi_fkey = $1) GROUP BY r.seli_prod_fkey) t ON t.seli_prod_fkey ="
      " i.seli_prod_fkey WHERE i.seli_vivi_fkey = $1";
  if (!show_settled) {
    sql +=
        " AND COALESCE(i.seli_qty, 0) > (COALESCE(i.seli_qty_faturar, 0) +"
        " COALESCE(i.seli_qty_faturado, 0) + COALESCE(i.seli_qty_cancelado, 0))";
  }
  if (!show_zero_price) sql += " AND i.seli_unit_pric > 0";
  sql += " ORDER BY i.seli_orde, i.seli_pkey";
  db::Recordset rs = conn.open(sql, {db::Value(vivi_pkey)});
  std::vector<ReleaseLine> out;
  purchasing::Cls_Buy_Requisition requisitions;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ReleaseLine l;
    l.seli_pkey = core::trimmed(rs, "seli_pkey");
    l.prod_pkey = core::trimmed(rs, "seli_prod_fkey");
    l.code = core::trimmed(rs, "seli_prod_bar__code");
    l.maker_code = core::trimmed(rs, "prod_codigo_fabricante");
    l.description = core::trimmed(rs, "seli_prod_desc");
    l.unit = core::trimmed(rs, "seli_prod_unit");
    l.tinting = core::flag(rs, "prod_sc_produto");
    const db::Value service = rs.Fields("prod_service").Value();
    l.service = service.is_null() || service.is_empty() || service.to_long() != 0;
    const double open = number(rs, "q") - (number(rs, "f") + number(rs, "c"));
    l.pending = open;
    if (requisition_mode) {
      vb::Currency free, pend;
      const bool has = requisitions.Get_Requisition_Free(l.seli_pkey, free);
      requisitions.Get_Requisition_Pendent(l.prod_pkey, pend, l.seli_pkey, "");
      l.requisition = pend.to_double();
      if (has) l.pending = free.to_double() > open ? open : open - pend.to_double();
    }
    if (!l.service) l.free_stock = std::max(0.0, number(rs, "physical") - number(rs, "released"));
    out.push_back(l);
  }
  return out;
}

double released_total(const std::string& vivi_pkey) {
  return Session()
      .Connection()
      .open(
          "SELECT COALESCE(SUM(seli_qty_faturar), 0) FROM Sell_Order_Iten WHERE"
          " seli_vivi_fkey = $1",
          {db::Value(vivi_pkey)})
      .Fields(0)
      .Value()
      .to_double();
}

void write_volumes(const std::string& vivi_pkey, const Volumes& v) {
  auto num = [](const std::string& text) {
    const std::optional<vb::Currency> c = vb::parse_currency(vb::Trim(text));
    return c ? db::Value(*c) : db::Value(vb::Currency());
  };
  Session().Connection().execute(
      "UPDATE Sell_Order SET vivi_carr_qty = $1, vivi_carr_espe = $2, vivi_carr_marc = $3,"
      " vivi_carr_nume = $4, vivi_carr_peso_brut = $5, vivi_carr_peso_liqu = $6 WHERE"
      " vivi_pkey = $7",
      {num(v.qty), db::Value(v.especie), db::Value(v.marca), db::Value(v.numeros),
       num(v.peso_bruto), num(v.peso_liquido), db::Value(vivi_pkey)});
}

bool final_consumer_out_of_state(const std::string& vivi_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT s.site_stat, c.cust_consumidor_final, c.cust_stat FROM Sell_Order o LEFT JOIN Site"
      " s ON s.site_site = o.vivi_site LEFT JOIN Customer c ON c.cust_pkey = o.vivi_cust_fkey"
      " WHERE o.vivi_pkey = $1 ORDER BY s.site_pkey LIMIT 1",
      {db::Value(vivi_pkey)});
  if (rs.EOF_()) return false;
  const std::string site = core::trimmed(rs, 0), cust = core::trimmed(rs, 2);
  return core::flag(rs, 1) && site != cust && cust != "EX";
}

}  // namespace invoicing::release
