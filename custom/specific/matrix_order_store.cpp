/*
 * Reads what the matrix order print shows, through the connection each function is given. The item
 * keys returned by items() are the ones sister_values() looks up in the second database, and the
 * caller joins both results by that key. Missing rows come back as an empty result, an absent
 * entry or 0, and null texts and numbers as empty or 0.
 */
#include "custom/specific/matrix_order_store.h"

#include "platform/vb/strings.h"

namespace custom::matrix_order_store {
namespace {

std::string text(db::Recordset& rs, int i) {
  return vb::Trim(rs.Fields(i).Value().text_or_empty());
}
// Null is tested before the conversion and counts as 0, so an unfilled column adds nothing to a
// sum.
double number(db::Recordset& rs, int i) {
  const db::Value v = rs.Fields(i).Value();
  return v.is_null() ? 0 : v.to_double();
}

}  // namespace

// The order of the rows decides the numbered line each item gets on the print; the key settles
// equal seli_orde values so that reprints agree.
std::vector<Item> items(db::Connection& conn, const std::string& order_key) {
  std::vector<Item> out;
  db::Recordset rs = conn.open(
      "SELECT i.seli_pkey, i.seli_prod_bar__code, i.seli_prod_desc, i.seli_explosao_pai_prod_fkey,"
      " i.seli_qty, i.seli_unit_pric, i.seli_icms_valor_st, i.seli_prod_peso_liquido,"
      " i.seli_explosao_pai_qtde FROM Sell_Order_Iten i JOIN Product p ON p.prod_pkey ="
      " i.seli_prod_fkey WHERE i.seli_vivi_fkey = $1 ORDER BY i.seli_orde, i.seli_pkey",
      {db::Value(order_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    Item i;
    // Kept untrimmed, unlike the other texts, because it serves as lookup key in the sister
    // catalog and in the map.
    i.key = rs.Fields(0).Value().text_or_empty();
    i.bar_code = text(rs, 1);
    i.description = text(rs, 2);
    i.parent = text(rs, 3);
    i.qty = number(rs, 4);
    i.unit_price = number(rs, 5);
    i.st = number(rs, 6);
    i.net_weight = number(rs, 7);
    i.parent_qty = number(rs, 8);
    out.push_back(std::move(i));
  }
  return out;
}

std::map<std::string, SisterValues> sister_values(db::Connection& sister,
                                                  const std::vector<std::string>& item_keys) {
  std::map<std::string, SisterValues> out;
  for (const std::string& key : item_keys) {
    db::Recordset rs = sister.open(
        "SELECT seli_qty * seli_unit_pric, seli_icms_valor_st FROM sell_order_iten WHERE"
        " seli_pkey = $1",
        {db::Value(key)});
    // An item found with null columns gets an entry of zeros, while one not found gets no entry.
    if (!rs.EOF_()) out[key] = {number(rs, 0), number(rs, 1)};
  }
  return out;
}

// Customer and seller are inner joins: an order lacking either yields no header at all, as if it
// did not exist.
std::optional<Header> header(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT v.vivi_regi_date, c.cust_code, c.cust_alia, c.cust_phon, c.cust_adrr, c.cust_numb,"
      " c.cust_neib, c.cust_city, c.cust_stat, v.vivi_cust_deli_adrr, v.vivi_cust_deli_numb,"
      " v.vivi_cust_deli_neib, v.vivi_cust_deli_city, v.vivi_cust_deli_stat, s.sell_alia"
      " FROM Sell_Order v JOIN Customer c ON c.cust_pkey = v.vivi_cust_fkey JOIN Seller s ON"
      " s.sell_pkey = v.vivi_sell_fkey WHERE v.vivi_pkey = $1",
      {db::Value(order_key)});
  if (rs.EOF_()) return std::nullopt;
  Header h;
  if (!rs.Fields(0).Value().is_null()) h.registered = rs.Fields(0).Value().to_date();
  // The targets stand in the order of the SELECT's columns 1 to 14; column 0 is the date. A column
  // added or moved in the query must be moved here too, along with the two indexes of the null
  // flags below.
  std::string* fields[] = {&h.cust_code, &h.cust_alia, &h.cust_phon, &h.cust_adrr, &h.cust_numb,
                           &h.cust_neib, &h.cust_city, &h.cust_stat, &h.deli_adrr, &h.deli_numb,
                           &h.deli_neib, &h.deli_city, &h.deli_stat, &h.seller};
  for (int i = 0; i < 14; ++i) *fields[i] = rs.Fields(i + 1).Value().text_or_empty();
  // Asked separately because text_or_empty() has already made null and empty look alike.
  h.cust_adrr_null = rs.Fields(4).Value().is_null();
  h.deli_adrr_null = rs.Fields(9).Value().is_null();
  return h;
}

// The first installment is the one with the lowest seto_sequ, then the lowest key. Days are
// rounded by the database, so 30.6 counts as 31, and null days count as 0.
long installment_days(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT round(seto_days) FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1 ORDER BY"
      " seto_sequ, seto_pkey LIMIT 1",
      {db::Value(order_key)});
  return rs.EOF_() || rs.Fields(0).Value().is_null() ? 0 : rs.Fields(0).Value().to_long();
}

std::string order_number(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1",
                               {db::Value(order_key)});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

std::string bar_code(db::Connection& conn, const std::string& product) {
  db::Recordset rs =
      conn.open("SELECT prod_bar__code FROM Product WHERE prod_pkey = $1", {db::Value(product)});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

}  // namespace custom::matrix_order_store
