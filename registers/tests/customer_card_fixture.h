// The fixture of the customer card tests: a session of company "01" at the Brazilian site
// "001", a user with every right on the card, the headless Host, and builders for stored
// customers and for the rows of the card's lists.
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
#include "products/store/party_product_store.h"
#include "registers/screens/customer/frmCustomer.h"

namespace customer_card_test {

// One column of a row a test stores, the value bound as a parameter.
using Column = std::pair<std::string, db::Value>;

class CustomerCardTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    grant_form_rights({.menu = "MNU_CADASTRO_CLIENTES", .form = "frmCustomer"});
    // A deletion clears the customer's product codes through the product area.
    products::install_party_product_links();
  }

  // The card, loaded and shown (modeless, so that the test goes on while it is open).
  std::unique_ptr<registers::frmCustomer> open() {
    auto f = std::make_unique<registers::frmCustomer>();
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

  // A stored customer of company "01": key "01" + code, with its name and further columns.
  // Returns the key.
  std::string add_customer(const std::string& code, const std::string& name,
                           std::vector<Column> columns = {}) {
    const std::string key = "01" + code;
    columns.insert(columns.begin(), {{"cust_pkey", db::Value(key)},
                                     {"cust_ente", db::Value("01")},
                                     {"cust_code", db::Value(code)},
                                     {"cust_desc", db::Value(name)}});
    insert("Customer", columns);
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

}  // namespace customer_card_test
