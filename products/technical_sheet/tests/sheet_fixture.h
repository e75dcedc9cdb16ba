// The fixture of the technical-sheet tests: a signed-in session on a fresh database and
// builders for products and sheets ("P" assembled from its items, in their order).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "products/technical_sheet/sheet_store.h"

namespace sheet_test {

class SheetTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // A fresh session: the change release of an earlier test does not carry over.
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in({.key = "0000000001", .alias = "ANA", .name = "Ana"});
  }

  // A product of the family 010101 (so a typed code finds it), active unless `type` says.
  void add_product(const std::string& key, const std::string& description, double buy_price = 0,
                   const std::string& type = "2", const std::string& family = "01010101") {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit,"
        " prod_type, prod_buy__pric, prod_fal3_fkey) VALUES ($1, $1, $2, $3, 'UN', $4, $5, $6)",
        {db::Value(key), db::Value(description), db::Value("ALIAS " + description), db::Value(type),
         db::Value(buy_price), family.empty() ? db::Value::null() : db::Value(family)});
  }
  // The product's own sheet holding the components with their quantities, in that order.
  std::string sheet(const std::string& product,
                    const std::vector<std::pair<std::string, double>>& components,
                    bool phantom = false) {
    const std::string key = "S-" + product;
    conn().execute(
        "INSERT INTO Product_Mount (prmo_pkey, prmo_use_child) VALUES ($1, $2)"
        " ON CONFLICT DO NOTHING",
        {db::Value(key), db::Value(phantom ? 1 : 0)});
    conn().execute("UPDATE Product SET prod_prmo_fkey = $2 WHERE prod_pkey = $1",
                   {db::Value(product), db::Value(key)});
    item_rows(key, components);
    return key;
  }
  void item_rows(const std::string& sheet_key,
                 const std::vector<std::pair<std::string, double>>& components,
                 const std::string& offline = {}) {
    int order = 1;
    for (const auto& [component, qty] : components)
      conn().execute(
          "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
          " prmi_unit_cust, prmi_order, prmi_offline_prmo_fkey) VALUES ($1, $2, $3, $4, 10, $5,"
          " $6)",
          {db::Value(sheet_key + "/" + component), db::Value(sheet_key), db::Value(component),
           db::Value(qty), db::Value(order++),
           offline.empty() ? db::Value::null() : db::Value(offline)});
  }
  std::string text(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  long count(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    return conn().open(sql, params).Fields(0).Value().to_long();
  }
  // The components of a sheet in order, "code x qty".
  std::vector<std::string> components_of(const std::string& sheet_key) {
    std::vector<std::string> out;
    for (const products::technical_sheet::Item& it :
         products::technical_sheet::items(conn(), sheet_key))
      out.push_back(it.code + " x " + std::to_string(static_cast<int>(it.qty * 1000)));
    return out;
  }
};

}  // namespace sheet_test
