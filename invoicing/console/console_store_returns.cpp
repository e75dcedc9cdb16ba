// What the console's note-preparing commands read: the remittance note and its pending items,
// the return quantities checked under the remittance items' lock, and the products' prices.
#include <map>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "invoicing/console/console_filter.h"
#include "invoicing/console/console_store.h"
#include "platform/vb/format.h"

namespace invoicing::console {

namespace {

db::Connection& conn() { return Session().Connection(); }

double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

bool flag(const db::Recordset& rs, int field) { return number(rs, field) != 0; }

// What live returns (not cancelled) other than `saving` gave back of the remittance item `outer`.
std::string returned(const char* outer, const std::string& saving_param) {
  return std::string(
             "COALESCE((SELECT SUM(r.fiot_qty) FROM Fiscal_Document_Out_Item AS r INNER"
             " JOIN Fiscal_Document_Out AS d ON r.fiot_fiou_fkey = d.fiou_pkey WHERE"
             " r.fiot_retorno_remessa_fiot_fkey = ") +
         outer + " AND d.fiou_stat <> '6'" +
         (saving_param.empty() ? "" : " AND d.fiou_pkey <> " + saving_param) + "), 0)";
}

}  // namespace

std::optional<RemittanceNote> remittance_note(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT fiou_pkey, fiou_moty_fkey, fiou_cust_fkey, COALESCE(fiou_dist_fkey, ''), fiou_seri,"
      " fiou_site, moty_controle_remessas, moty_movi_esto, cust_stat, cust_coun,"
      " cust_consumidor_final FROM Fiscal_Document_Out INNER JOIN Moviment_Type ON fiou_moty_fkey"
      " = moty_pkey INNER JOIN Customer ON fiou_cust_fkey = cust_pkey WHERE fiou_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  RemittanceNote n;
  n.key = core::trimmed(rs, 0);
  n.moviment_type = core::trimmed(rs, 1);
  n.customer = core::trimmed(rs, 2);
  n.supplier = core::trimmed(rs, 3);
  n.series = core::trimmed(rs, 4);
  n.site = core::trimmed(rs, 5);
  n.remittance_control = rs.Fields(6).Value().is_null() || flag(rs, 6);
  n.moves_stock = flag(rs, 7);
  n.state = core::trimmed(rs, 8);
  n.country = core::trimmed(rs, 9);
  n.final_consumer = flag(rs, 10);
  return n;
}

std::vector<Entry> return_movement_types(const std::string& note_moviment_type) {
  db::Recordset rs = conn().open(
      "SELECT moty_code, moty_desc, moty_pkey FROM Moviment_Type WHERE moty_controle_remessas ="
      " 1 AND moty_pkey <> $1 AND moty_tipo = 'E' ORDER BY moty_code, moty_pkey",
      {db::Value(note_moviment_type)});
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0) + " - " + core::trimmed(rs, 1), core::trimmed(rs, 2)});
  return out;
}

std::vector<PendingItem> pending_items(const std::string& note_key,
                                       const std::vector<std::string>& only) {
  std::string sql =
      "SELECT * FROM (SELECT f.fiot_pkey, f.fiot_prod_fkey, f.fiot_prod_bar__code,"
      " f.fiot_prod_desc, f.fiot_prod_unit, prod_fisc_clas, f.fiot_qty - " +
      returned("f.fiot_pkey", "") +
      " AS pending, f.fiot_unit_pric, prod_sell_price, f.fiot_sequ FROM Fiscal_Document_Out_Item"
      " AS f INNER JOIN Product ON f.fiot_prod_fkey = prod_pkey WHERE f.fiot_fiou_fkey = ?";
  std::vector<db::Value> params{db::Value(note_key)};
  if (!only.empty()) {
    sql += " AND f.fiot_pkey = ANY(string_to_array(?, chr(31))::citext[])";
    params.push_back(key_list(only));
  }
  sql += ") items WHERE pending > 0 ORDER BY fiot_sequ, fiot_pkey";
  db::Recordset rs = conn().open(numbered_statement(sql), params);
  std::vector<PendingItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 3), core::trimmed(rs, 4), core::trimmed(rs, 5), number(rs, 6),
                   number(rs, 7), number(rs, 8)});
  }
  return out;
}

std::string check_return_quantities(const std::vector<ReturnLine>& lines,
                                    const std::string& saving_document) {
  std::map<std::string, double> wanted;
  for (const ReturnLine& l : lines)
    if (!l.remittance_item.empty()) wanted[l.remittance_item] += l.quantity;
  for (const auto& [item, quantity] : wanted) {
    // The remittance item stays locked until the saving transaction ends, so a second
    // workstation returning it waits and then counts this return.
    db::Recordset rs =
        conn().open("SELECT fiot_qty - " + returned("$1", saving_document.empty() ? "" : "$2") +
                        " FROM Fiscal_Document_Out_Item WHERE fiot_pkey = $1 FOR UPDATE",
                    saving_document.empty()
                        ? std::vector<db::Value>{db::Value(item)}
                        : std::vector<db::Value>{db::Value(item), db::Value(saving_document)});
    const double pending = rs.EOF_() ? 0.0 : number(rs, 0);
    if (quantity > pending + 1e-9)
      return "A quantidade informada supera o saldo pendente de retorno, que é de " +
             vb::Format(vb::Variant(pending), "#,##0.00##") + " unidades.";
  }
  return {};
}

ProductPrices product_prices(const std::string& product, int price_source) {
  static constexpr const char* kPrice[] = {"prod_buy__pric", "prod_sell_price", "prod_sell_pric2",
                                           "prod_sell_pric3", "prod_sell_pric4"};
  const char* column = kPrice[price_source >= 0 && price_source <= 4 ? price_source : 0];
  db::Recordset rs = conn().open(
      std::string("SELECT ") + column + ", prod_sell_price FROM Product WHERE prod_pkey = $1",
      {db::Value(product)});
  if (rs.EOF_()) return {};
  return {number(rs, 0), number(rs, 1)};
}

CustomerPlace customer_place(const std::string& customer) {
  db::Recordset rs = conn().open(
      "SELECT cust_stat, cust_coun, cust_consumidor_final FROM Customer WHERE cust_pkey = $1",
      {db::Value(customer)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), flag(rs, 2)};
}

bool moves_stock(const std::string& moviment_type) {
  db::Recordset rs = conn().open("SELECT moty_movi_esto FROM Moviment_Type WHERE moty_pkey = $1",
                                 {db::Value(moviment_type)});
  return !rs.EOF_() && flag(rs, 0);
}

std::vector<DanfeTarget> danfe_targets(const std::vector<std::string>& documents) {
  std::vector<DanfeTarget> out;
  for (const std::string& key : documents) {
    db::Recordset rs = conn().open(
        "SELECT COALESCE(fiou_nfe_chave_acesso, ''), COALESCE(seri_modelo, '') FROM"
        " Fiscal_Document_Out LEFT JOIN Fiscal_Series ON fiou_seri = seri_pkey WHERE fiou_pkey ="
        " $1",
        {db::Value(key)});
    out.push_back({key, rs.EOF_() ? std::string() : core::trimmed(rs, 0),
                   rs.EOF_() ? std::string() : core::trimmed(rs, 1)});
  }
  return out;
}

}  // namespace invoicing::console
