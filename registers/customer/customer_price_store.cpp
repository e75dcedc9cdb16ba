#include "registers/customer/customer_price_store.h"

#include "platform/db/connection.h"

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

}  // namespace registers
