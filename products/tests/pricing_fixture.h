// The fixture of the cost and price tests: a session on the test database and builders for
// products, markups, technical sheets, inbound documents and price formulas.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "stock/posting/stock_store.h"

namespace products::test {

class PricingTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000007";
    Session().Database = "VoqMarn";
    Session().BuildText = "13/01/2026 - 12:30 - VERSÃO: 5.0.1";
    stock::install_stock_services();
  }

  // The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // A number column compared as text with "." as the mark ("13.7311").
  std::string number(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    return scalar("SELECT (" + sql + ")::numeric::text", params);
  }

  void product(const std::string& key, const std::string& cost = "0",
               const std::string& markup1 = "0") {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric,"
        " prod_gain_perc) VALUES ($1::text, $1::text, 'Produto ' || $1::text, $2::numeric, "
        "$3::numeric)",
        {db::Value(key), db::Value(cost), db::Value(markup1)});
  }
  // A technical sheet for `kit` holding (component, quantity) items.
  void sheet(const std::string& kit,
             const std::vector<std::pair<std::string, std::string>>& items) {
    const std::string sheet_key = "S" + kit;
    conn().execute("INSERT INTO Product_Mount (prmo_pkey) VALUES ($1)", {db::Value(sheet_key)});
    conn().execute("UPDATE Product SET prod_prmo_fkey = $2 WHERE prod_pkey = $1",
                   {db::Value(kit), db::Value(sheet_key)});
    int order = 0;
    for (const auto& [component, qty] : items) {
      ++order;
      conn().execute(
          "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
          " prmi_order) VALUES ($1::text || '-' || $3::text || '-' || $5::text, $1::text, "
          "$2::text, $4::numeric, $5::int)",
          {db::Value(sheet_key), db::Value(component), db::Value(component),
           qty.empty() ? db::Value() : db::Value(qty), db::Value(order)});
    }
  }
  std::string level(const std::string& key) {
    return scalar("SELECT prod_nivel_arvore FROM Product WHERE prod_pkey = $1", {db::Value(key)});
  }
  std::string cost(const std::string& key) {
    return number("SELECT prod_buy__pric FROM Product WHERE prod_pkey = $1", {db::Value(key)});
  }
  std::string price(const std::string& key, const std::string& column = "prod_sell_price") {
    return number("SELECT " + column + " FROM Product WHERE prod_pkey = $1", {db::Value(key)});
  }
  void setting(const std::string& key, const std::string& value) {
    Marn_Generic::SaveSetting(key, "S", value, "", "VoqMarn");
  }
  long count(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    return std::stol(scalar("SELECT count(*) FROM " + sql, params));
  }
};

}  // namespace products::test
