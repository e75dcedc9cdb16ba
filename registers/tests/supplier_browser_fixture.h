// The fixture of the supplier browser and mass change tests: a session of company "01" at
// site "001", a user with every right on the supplier record, the headless Host, and a builder
// for stored suppliers.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/value.h"
#include "platform/ui_test/test_host.h"

namespace supplier_browser_test {

using Column = std::pair<std::string, db::Value>;

class SupplierTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    grant_form_rights({.menu = "MNU_CADASTRO_FORNECEDORES", .form = "frmDistributor"});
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

  // A stored supplier of company "01": key "01" + code, active unless a column says otherwise.
  std::string add_supplier(const std::string& code, const std::string& name,
                           std::vector<Column> columns = {}) {
    const std::string key = "01" + code;
    bool has_status = false;
    for (const Column& c : columns) has_status |= c.first == "dist_status";
    columns.insert(columns.begin(), {{"dist_pkey", db::Value(key)},
                                     {"dist_ente", db::Value("01")},
                                     {"dist_code", db::Value(code)},
                                     {"dist_desc", db::Value(name)}});
    if (!has_status) columns.emplace_back("dist_status", db::Value("2"));
    insert("Distributor", columns);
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

}  // namespace supplier_browser_test
