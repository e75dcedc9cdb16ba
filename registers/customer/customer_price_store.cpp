#include "registers/customer/customer_price_store.h"

#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

std::optional<db::Value> customer_price(db::Connection& conn, const std::string& price_key) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(cupr_pric, 0) FROM Customer_Price WHERE cupr_pkey = $1",
                {db::Value(price_key)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value();
}

void change_customer_price(db::Connection& conn, const std::string& price_key,
                           const db::Value& old_price, const db::Value& new_price,
                           const std::string& user_key) {
  conn.execute("UPDATE Customer_Price SET cupr_pric = $2 WHERE cupr_pkey = $1",
               {db::Value(price_key), new_price});
  conn.execute(
      "INSERT INTO Customer_Price_History (cprh_pkey, cprh_cupr_fkey, cprh_preco_antigo,"
      " cprh_novo_preco, cprh_cuse_fkey, cprh_regi_date) VALUES (NEWID(), $1, $2, $3, $4,"
      " GETDATE())",
      {db::Value(price_key), old_price, new_price, db::Value(user_key)});
}

std::vector<ProductCustomerPrice> product_customer_prices(db::Connection& conn,
                                                          const std::string& product_key) {
  std::vector<ProductCustomerPrice> out;
  for (db::Recordset rs = conn.open(
           "SELECT p.cupr_cust_fkey, COALESCE(btrim(c.cust_alia), ''), COALESCE(p.cupr_pric, 0)"
           " FROM Customer_Price p LEFT JOIN Customer c ON c.cust_pkey = p.cupr_cust_fkey WHERE"
           " p.cupr_prod_fkey = $1 ORDER BY p.cupr_cust_fkey, p.cupr_pkey",
           {db::Value(product_key)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                   rs.Fields(1).Value().text_or_empty(), rs.Fields(2).Value().to_currency()});
  return out;
}

void replace_product_customer_prices(db::Connection& conn, const std::string& product_key,
                                     const std::vector<ProductCustomerPrice>& rows,
                                     const std::string& user_key) {
  std::string kept;
  for (const ProductCustomerPrice& r : rows) kept += (kept.empty() ? "" : "\x1f") + r.customer_key;
  conn.execute(
      "DELETE FROM Customer_Price_History WHERE cprh_cupr_fkey IN (SELECT cupr_pkey FROM"
      " Customer_Price WHERE cupr_prod_fkey = $1 AND NOT (cupr_cust_fkey::text = ANY"
      " (string_to_array($2, chr(31)))))",
      {db::Value(product_key), db::Value(kept)});
  conn.execute(
      "DELETE FROM Customer_Price WHERE cupr_prod_fkey = $1 AND NOT (cupr_cust_fkey::text = ANY"
      " (string_to_array($2, chr(31))))",
      {db::Value(product_key), db::Value(kept)});
  for (const ProductCustomerPrice& r : rows) {
    const std::string key = product_key + r.customer_key;
    const db::Value price(r.price);
    const std::optional<db::Value> old = customer_price(conn, key);
    if (!old) {
      conn.execute(
          "INSERT INTO Customer_Price (cupr_pkey, cupr_prod_fkey, cupr_cust_fkey, cupr_pric)"
          " VALUES ($1, $2, $3, $4)",
          {db::Value(key), db::Value(product_key), db::Value(r.customer_key), price});
    } else if (old->to_currency() != r.price) {
      change_customer_price(conn, key, *old, price, user_key);
    }
  }
}

}  // namespace registers
