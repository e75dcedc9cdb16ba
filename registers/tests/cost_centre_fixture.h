// The fixture of the cost-centre tests: a session of company "01" and site "001" on a fresh
// database, the headless Host, and builders for groups, cost centres, tree rows and titles.
#pragma once

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui_test/test_host.h"

namespace cost_centre_test {

class CostCentreTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000001";
    Session().Computer = "ESTACAO1";
    Session().CompanyCode = "01";
    Session().SiteCode = "001";
  }

  void add_group(const std::string& key, const std::string& code, const std::string& desc) {
    conn().execute(
        "INSERT INTO Account_Group (accg_pkey, accg_code, accg_desc) VALUES ($1, $2, $3)",
        {db::Value(key), db::Value(code), db::Value(desc)});
  }
  // A cost centre of the company and site its key begins with; with a classification it belongs to
  // the tree at position `order`.
  void add_centre(const std::string& key, const std::string& desc,
                  const std::string& classification = {}, int order = 0, int inactive = 0) {
    conn().execute(
        "INSERT INTO Account (acco_pkey, acco_code, acco_desc, acco_classificacao,"
        " acco_classificacao_ordem, acco_inativo, acco_ente, acco_site)"
        " VALUES ($1, $6, $2, $3, $4, $5, $7, $8)",
        {db::Value(key), db::Value(desc),
         classification.empty() ? db::Value::null() : db::Value(classification),
         order == 0 ? db::Value::null() : db::Value(order), db::Value(inactive),
         db::Value(key.substr(key.size() - 3)), db::Value(key.substr(0, 2)),
         db::Value(key.substr(2, 3))});
  }
  // The first column of the first row, "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  template <class F>
  std::unique_ptr<F> open() {
    auto f = std::make_unique<F>();
    f->Show();
    return f;
  }

  ui_test::TestHost host;
};

}  // namespace cost_centre_test
