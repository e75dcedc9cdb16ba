// The fixture of the finance register tests: a session of company "01" and site "001" on a
// fresh database, the headless Host, a few fiscal series, movement types and payment types, and
// a reader of single values.
#pragma once

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui_test/test_host.h"

namespace finance_register_test {

class FinanceRegisterTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000001";
    Session().Computer = "ESTACAO1";
    Session().CompanyCode = "01";
    Session().SiteCode = "001";
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo) VALUES"
        " ('1', 'Série Um', 0), ('2', 'Série Dois', 0), ('9', 'Inativa', 1)");
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc) VALUES"
        " ('010001', '001', 'TAXA CARTAO'), ('010002', '002', 'TAXA BOLETO')");
    conn().execute(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome) VALUES"
        " ('001', '001', 'DINHEIRO'), ('002', '002', 'BOLETO')");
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

}  // namespace finance_register_test
