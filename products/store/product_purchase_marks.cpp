#include "products/store/product_purchase_marks.h"

#include "core/data/sql_arrays.h"

namespace products::purchase_marks {

namespace {

db::Value key_array(const std::vector<std::string>& keys) {
  return db::Value(core::text_array(keys));
}

}  // namespace

void set_family_level3(db::Connection& conn, const std::vector<std::string>& products,
                       const std::string& family) {
  conn.execute("UPDATE Product SET prod_fal3_fkey = $2 WHERE prod_pkey = ANY ($1::citext[])",
               {key_array(products), db::Value(family)});
}

void send_to_virtual_store(db::Connection& conn, const std::vector<std::string>& products) {
  conn.execute(
      "UPDATE Product SET prod_loja_virtual_enviar = 1 WHERE prod_pkey = ANY ($1::citext[])",
      {key_array(products)});
}

bool has_code_placeholder(db::Connection& conn, const std::vector<std::string>& products) {
  return !conn.open(
                  "SELECT 1 FROM Product WHERE prod_pkey = ANY ($1::citext[]) AND"
                  " (strpos(prod_bar__code::text, '@T') > 0 OR strpos(prod_bar__code::text,"
                  " '@X') > 0) LIMIT 1",
                  {key_array(products)})
              .EOF_();
}

void replace_code_placeholders(db::Connection& conn, const std::vector<std::string>& products,
                               const std::string& item_count, const std::string& abbreviation) {
  conn.execute(
      "UPDATE Product SET prod_bar__code = replace(replace(prod_bar__code::text, '@T', $2), '@X',"
      " $3) WHERE prod_pkey = ANY ($1::citext[])",
      {key_array(products), db::Value(item_count), db::Value(abbreviation)});
}

}  // namespace products::purchase_marks
