// The title console's tests: the finance fixture with a supplier and a customer of their own
// (code 000001, and a second one of each), cash-flow accounts of both natures, and titles
// written with the dates and values a case needs; the console opened through the headless Host.
#pragma once

#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/format.h"

namespace finance::title_console::test {

struct TitleSpec {
  int nature = 2;
  const char* value = "100";
  const char* document = "DOC";
  const char* issued = "2026-03-01";
  const char* due = "2026-03-31";
  const char* party = "01000001";
};

class TitleConsoleTest : public finance::test::FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_docu_01) VALUES"
        " ('01000001', '000001', 'FORNECEDOR UM', 'FORN1', '12.345.678/0001-95'),"
        " ('01000002', '000002', 'FORNECEDOR DOIS', 'FORN2', '123')");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_docu_01) VALUES"
        " ('01000001', '000001', 'CLIENTE UM', 'CLI1', '12345678909'),"
        " ('01000002', '000002', 'CLIENTE DOIS', 'CLI2', '')");
    conn().execute(
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES"
        " ('01001000001', '000001', 'DESPESAS', 'D'), ('01001000002', '000002', 'RECEITAS', 'I')");
  }

  // A title as the case describes it; its key.
  std::string add(const TitleSpec& s) {
    const std::string key = title(s.nature, s.value);
    const char* p = s.nature == 1 ? "topa" : "tore";
    conn().execute(std::string("UPDATE ") +
                       (s.nature == 1 ? "Account_ToPay" : "Account_ToReceive") + " SET " + p +
                       "_docu_numb = $2, " + p + "_prin_date = $3, " + p + "_due__date = $4, " + p +
                       (s.nature == 1 ? "_dist_fkey" : "_cust_fkey") + " = $5, " + p +
                       "_cafl_fkey = $6, " + p + "_site = '001' WHERE " + p + "_pkey = $1",
                   {db::Value(key), db::Value(s.document), db::Value(s.issued), db::Value(s.due),
                    db::Value(s.party), db::Value(s.nature == 1 ? "01001000001" : "01001000002")});
    return key;
  }

  void set_setting(const std::string& key, const std::string& value) {
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = $1", {db::Value(key)});
    conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)",
                   {db::Value(key), db::Value(value)});
  }
  // Grants the session's user the function right.
  void grant(const std::string& name) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $2",
        {db::Value(Session().UserKey), db::Value(name)});
  }

  // The console, loaded on the nature, with the period filter off (every title listed).
  frmAccount_Maintenance_New& console(int nature = 2) {
    frmAccount_Maintenance_New& f = Forms().renew<frmAccount_Maintenance_New>();
    f.Show();
    (nature == 1 ? f.optPagar : f.optReceber).SetValue(true);
    f.dtrPeriodo.SetStartDate(std::nullopt);
    f.dtrPeriodo.SetEndDate(std::nullopt);
    return f;
  }

  // The documents the grid lists, in its order.
  static std::string listed(frmAccount_Maintenance_New& f) {
    std::string out;
    const ui::ReportRows& rows = f.rptTitulo.Rows();
    for (int i = 0; i < rows.Count(); ++i)
      if (rows.Row(i).Record())
        out += (out.empty() ? "" : ",") +
               rows.Row(i).Record()->Item(col::kDocumento).Value().text_or_empty();
    return out;
  }
  static ui::ReportRecord& row(frmAccount_Maintenance_New& f, int i) {
    return *f.rptTitulo.Rows().Row(i).Record();
  }
  static void mark(frmAccount_Maintenance_New& f, int i, bool on = true) {
    ui::ReportRow& r = f.rptTitulo.Rows().Row(i);
    f.rptTitulo.user_check(r, *f.rptTitulo.Columns().Find(col::kMark), on);
  }
  // The command of that key, run as the user runs it from the bar.
  static void run(frmAccount_Maintenance_New& f, const char* key) {
    ui::CommandBarControl* c = f.command_of_key(key);
    ASSERT_NE(c, nullptr) << key;
    f.CommandBars.user_execute(*c);
  }
  static bool enabled(frmAccount_Maintenance_New& f, int id) {
    ui::CommandBarControl* c = f.command_of_id(id);
    return c && c->Enabled();
  }

  ui_test::TestHost host;
};

}  // namespace finance::title_console::test
