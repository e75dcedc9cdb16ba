// The fixture of the CRM tests: a session of user "0000000001" (employee "01001000001") on a
// fresh database, a second user, the headless Host, a few employees, a customer, a supplier
// and documents to bind events to, and a reader of single values.
#pragma once

#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui_test/test_host.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace crm::test {

inline constexpr const char* kAna = "0000000001";
inline constexpr const char* kBruno = "0000000002";
inline constexpr const char* kAnaEmployee = "01001000001";
inline constexpr const char* kBrunoEmployee = "01001000002";
inline constexpr const char* kCarlaEmployee = "01001000003";

class CrmTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in({kAna, "ANA", "Ana"});
    add_user({kBruno, "BRUNO", "Bruno"});
    Session().UserLogin = "ANA";
    Session().EmployeeKey = kAnaEmployee;
    security::register_pending_dialog();
    conn().execute_script(
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc, empl_inet_mail, empl_inativo)"
        " VALUES ('01001000001', '000001', 'Ana Lima', 'ana@x.com.br', 0),"
        " ('01001000002', '000002', 'Bruno Reis', 'bruno@x.com.br', 0),"
        " ('01001000003', '000003', 'Carla Dias', NULL, 0),"
        " ('01001000007', '000007', 'Inativo', NULL, 1);"
        "UPDATE VOQ_User SET cuse_empl_fkey = '01001000001' WHERE cuse_pkey = '0000000001';"
        "UPDATE VOQ_User SET cuse_empl_fkey = '01001000002' WHERE cuse_pkey = '0000000002';"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000042', '000042', 'Cliente Quarenta e Dois', ' Loja 42 ');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES"
        " ('01000077', '000077', 'Fornecedor Setenta e Sete');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey) VALUES"
        " ('PV1', '0000000501', '01000042');"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_cust_fkey) VALUES"
        " ('ORC1', '0000000301', '01000042');"
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_cust_fkey) VALUES"
        " ('OS1', '0000000123', '01000042');"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey) VALUES"
        " ('PC1', '0000000123', '01000077'), ('PC2', '0000000124', '01000077');"
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb) VALUES ('OP1', '0000000900');");
  }

  // The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  long count(const std::string& from_where, std::initializer_list<db::Value> params = {}) {
    return static_cast<long>(
        conn().open("SELECT count(*) FROM " + from_where, params).Fields(0).Value().to_long());
  }

  // The messages of the pending-items dialog that the next check shows (it is then left).
  std::vector<std::string>& expect_pending() {
    pending_.clear();
    host.on_modal<frmSecurity_Pendencias>([this](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        pending_.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.Hide();
    });
    return pending_;
  }

  ui_test::TestHost host;
  std::vector<std::string> pending_;
};

}  // namespace crm::test
