// The fixture of the product card tests: a session of company "01" at site "001", a user
// with every right on the card, the headless Host, the card opened offscreen, and builders
// for stored products and for the rows of the registers the card lists.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/value.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/form/frmProduct_New.h"
#include "stock/posting/stock_store.h"

namespace product_form_test {

// One column of a row a test stores, the value bound as a parameter.
using Column = std::pair<std::string, db::Value>;

class ProductFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
    stock::install_stock_services();
  }

  // Grants the session's user a function right the card asks for under its own name.
  void grant(const std::string& right) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT"
        " '0000000001', fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $1"
        " AND fuse_form_name = 'frmProduct_New'",
        {db::Value(right)});
  }

  // The card, created and shown modeless (Form_Load runs), so the test goes on while it is
  // open.
  std::unique_ptr<products::frmProduct_New> open() {
    auto f = std::make_unique<products::frmProduct_New>();
    f->Show();
    return f;
  }

  // Stores a row of `table` with the columns given; every value is bound.
  void insert(const std::string& table, const std::vector<Column>& columns) {
    std::string names;
    std::string marks;
    std::vector<db::Value> values;
    for (const auto& [name, value] : columns) {
      if (!names.empty()) {
        names += ", ";
        marks += ", ";
      }
      names += name;
      marks += "$" + std::to_string(values.size() + 1);
      values.push_back(value);
    }
    conn().execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
  }

  // A stored product with its code and description and further columns. Returns the key.
  std::string add_product(const std::string& key, const std::string& code,
                          const std::string& description, std::vector<Column> columns = {}) {
    columns.insert(columns.begin(), {{"prod_pkey", db::Value(key)},
                                     {"prod_bar__code", db::Value(code)},
                                     {"prod_desc", db::Value(description)}});
    insert("Product", columns);
    return key;
  }

  // The first column of the first row; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  ui_test::TestHost host;
};

}  // namespace product_form_test
