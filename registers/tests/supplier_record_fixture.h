// The fixture of the supplier record tests: a session of company "01" at the Brazilian site
// "001", a user with every right on the record, the headless Host, and builders for stored
// suppliers; saving answers the pending-items dialog when the checks find something.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace supplier_record_test {

using registers::frmDistributor;

class SupplierRecordTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    rights("HIEDP");
    security::register_pending_dialog();
  }

  void rights(const std::string& tag) {
    conn().execute("DELETE FROM VOQ_Rights WHERE voqr_cuse_fkey = '0000000001'");
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CADASTRO_FORNECEDORES', $1,"
        " 'frmDistributor')",
        {db::Value(tag)});
  }

  std::unique_ptr<frmDistributor> open() {
    auto f = std::make_unique<frmDistributor>();
    f->Show();
    return f;
  }

  void add_supplier(const std::string& code, const std::string& name,
                    const std::string& extra_columns = {}, const std::string& extra_values = {}) {
    conn().execute("INSERT INTO Distributor (dist_pkey, dist_ente, dist_code, dist_desc" +
                       extra_columns + ") VALUES ($1, '01', $2, $3" + extra_values + ")",
                   {db::Value("01" + code), db::Value(code), db::Value(name)});
  }

  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  // A new company supplier with what every check asks for.
  void fill_new(frmDistributor& f, const std::string& name) {
    f.cmdNovo.Click();
    f.cboSituacao.SetListIndex(0);
    f.txtDescricao.SetText(name);
    f.txtFantasia.SetText(name);
  }

  // Saves with nothing pending.
  void save_ok(frmDistributor& f) { f.cmdSalvar.Click(); }
  // Saves; the pending items the checks listed.
  std::vector<std::string> save(frmDistributor& f) {
    std::vector<std::string> rows;
    host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i) {
        std::string row;
        auto& record = d.rptPendencias.Records().Record(i);
        for (int j = 0; j < record.ItemCount(); ++j)
          row += record.Item(j).Value().text_or_empty() + "|";
        rows.push_back(row);
      }
      d.cmdSair.user_click();
    });
    f.cmdSalvar.Click();
    return rows;
  }

  ui_test::TestHost host;
};

}  // namespace supplier_record_test
