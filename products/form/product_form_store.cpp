#include "products/form/product_form_store.h"

#include <algorithm>
#include <cctype>

#include "platform/db/recordset.h"

namespace products::product_form {

namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string price_column(int list) {
  return list == 1 ? "prod_sell_price" : "prod_sell_pric" + std::to_string(list);
}

}  // namespace

std::optional<ProductRow> read_product(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT p.*, e.prext_varchar_01, e.prext_varchar_02, u.cuse_desc AS voq_user_desc"
      " FROM Product p LEFT JOIN VOQ_User u ON u.cuse_pkey = p.prod_cuse_fkey"
      " LEFT JOIN LATERAL (SELECT prext_varchar_01, prext_varchar_02 FROM Product_Extensao"
      " WHERE prext_prod_fkey = p.prod_pkey LIMIT 1) e ON true WHERE p.prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  ProductRow row;
  for (int i = 0; i < rs.field_count(); ++i) {
    db::Field field = rs.Fields(i);
    row[lower(field.Name())] = field.Value();
  }
  return row;
}

void insert_product(db::Connection& conn, const std::string& key, const std::string& company,
                    const ColumnValues& values) {
  std::string names =
      "prod_pkey, prod_ente, prod_regi_date, prod_avge_buy__pric, prod_codigo_resumido,"
      " prod_last_fiin_date, prod_last_fiin_cust";
  std::string marks = "$1, $2, GETDATE(), 0, dbo.Fc_VOQ_GetProd_Codigo_Resumido(), NULL, 0";
  std::vector<db::Value> params{db::Value(key), db::Value(company)};
  for (const auto& [column, value] : values) {
    names += ", " + column;
    params.push_back(value);
    marks += ", $" + std::to_string(params.size());
  }
  conn.execute("INSERT INTO Product (" + names + ") VALUES (" + marks + ")", params);
}

void update_product(db::Connection& conn, const std::string& key, const ColumnValues& values) {
  if (values.empty()) return;
  std::string sets;
  std::vector<db::Value> params{db::Value(key)};
  for (const auto& [column, value] : values) {
    if (!sets.empty()) sets += ", ";
    params.push_back(value);
    sets += column + " = $" + std::to_string(params.size());
  }
  conn.execute("UPDATE Product SET " + sets + " WHERE prod_pkey = $1", params);
}

std::vector<db::Value> stored_sale_prices(db::Connection& conn, const std::string& key) {
  std::string columns;
  for (int n = 1; n <= 10; ++n) columns += (n > 1 ? ", " : "") + price_column(n);
  db::Recordset rs =
      conn.open("SELECT " + columns + " FROM Product WHERE prod_pkey = $1", {db::Value(key)});
  std::vector<db::Value> prices(10, db::Value(0));
  if (!rs.EOF_()) {
    for (int n = 0; n < 10; ++n) prices[n] = rs.Fields(n).Value();
  }
  return prices;
}

void write_extension(db::Connection& conn, const std::string& key, const std::string& text1,
                     const std::string& text2) {
  const auto changed = conn.execute(
      "UPDATE Product_Extensao SET prext_varchar_01 = $2, prext_varchar_02 = $3"
      " WHERE prext_prod_fkey = $1",
      {db::Value(key), db::Value(text1), db::Value(text2)});
  if (changed == 0) {
    conn.execute(
        "INSERT INTO Product_Extensao (prext_prod_fkey, prext_varchar_01, prext_varchar_02)"
        " VALUES ($1, $2, $3)",
        {db::Value(key), db::Value(text1), db::Value(text2)});
  }
}

std::string product_key_by_code(db::Connection& conn, const std::string& code) {
  db::Recordset rs = conn.open("SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 LIMIT 1",
                               {db::Value(code)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace products::product_form
