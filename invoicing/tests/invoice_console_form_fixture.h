// The fixture of the invoice console form's tests: a signed-in user at branch 001, movement
// types, sellers (one of a group), documents of several series, and the console opened through
// the headless Host; item rows are written straight into the item grid, in the query's columns.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {

// Base of the console form's tests. Session values and database rows that the form reads while
// opening have to be set before open(); grid rows are written after it, on the form it returns.
class ConsoleFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    // Set after sign_in so that these values are the ones in force when the form opens. Seller
    // tests put an employee key back before open().
    Session().BranchCode = "001";
    Session().Database = "VOQMARN";
    Session().EmployeeKey.clear();
    // A site that already exists is kept as it is, while existing series are overwritten, because
    // the tests rely on these models and ECF flags.
    conn().execute_script(
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_alia, site_docu_01,"
        " site_docu_02) VALUES ('01001', '01', '001', '001', 'MATRIZ', '11.111.111/0001-11',"
        " '123.456') ON CONFLICT (site_pkey) DO NOTHING;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_gera_nota, moty_venda,"
        " moty_devo, moty_compra) VALUES ('010001', '1', 'venda', 1, 1, 0, 0),"
        " ('010002', '2', 'devolução', 1, 0, 1, 0), ('010003', '3', 'sem nota', 0, 0, 0, 0),"
        " ('COMPRA', 'C', 'compra', 0, 0, 0, 1);"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_grupo, sell_free_fat) VALUES"
        " ('010010000012', ' Vera ', 'SUL', 0), ('010010000013', 'Rui', 'SUL', 1),"
        " ('010010000014', 'Lia', 'NORTE', 1);"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_ecf) VALUES ('E', '', 1),"
        " ('N', '55', 0), ('S', '59', 0), ('C', '65', 0), ('1', '', 0) ON CONFLICT (seri_pkey)"
        " DO UPDATE SET seri_modelo = excluded.seri_modelo, seri_ecf = excluded.seri_ecf;");
  }
  // The form goes first, while the session and the connection it works with still exist.
  void TearDown() override {
    Forms().unload<frmManutNF>();
    SessionTest::TearDown();
  }

  // Unloading first gives a new form on each call, built from the current session. References from
  // an earlier open() are dead afterwards.
  frmManutNF& open() {
    Forms().unload<frmManutNF>();
    frmManutNF& form = Forms().get<frmManutNF>();
    form.Show();
    return form;
  }
  // The key is looked up by function name, so a name that is not registered for this form inserts
  // nothing and raises no error.
  void grant(const std::string& function, const std::string& user = "0000000001") {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $2,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $1 AND"
        " fuse_form_name = 'frmManutNF'",
        {db::Value(function), db::Value(user)});
  }
  // The branch, date and movement type are fixed; a test that filters by period has to include 5
  // March 2024.
  void document(const std::string& key, const std::string& series, const std::string& stat = "4") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_date, fiou_stat,"
        " fiou_moty_fkey) VALUES ($1, '001', $2, '2024-03-05 10:00', $3, '010001')",
        {db::Value(key), db::Value(series), db::Value(stat)});
  }
  // First column of the first row as text, with separate marks for no row and for a null, so that
  // a failed comparison tells them apart.
  std::string scalar(const std::string& sql, std::vector<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    return rs.Fields(0).Value().is_null() ? "<null>" : rs.Fields(0).Value().to_text();
  }

  // A synthetic-grid row of the document, selected.
  void select_document(frmManutNF& form, const std::string& key, const std::string& model = "") {
    ui::ReportControl& grid = form.rptNF;
    // Columns are added once, so several documents can be selected in turn on the same form.
    if (grid.Columns().Count() == 0)
      for (int i = 0; i < 69; ++i) grid.Columns().Add(i, "C" + std::to_string(i), 40);
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < 69; ++i) record.AddItem(vb::Variant(""));
    record.Item(frmManutNF::kColCheck).SetHasCheckbox(true);
    record.Item(frmManutNF::kColFiouPkey).SetValue(vb::Variant(key));
    record.Item(frmManutNF::kColSerieModelo).SetValue(vb::Variant(model));
    // Rows are built from the records here, so row_of can find the new record only after this
    // call.
    grid.Populate();
    grid.user_select(*grid.row_of(record));
  }

  // One row of the item grid: item index → value; every cost column "??" and hidden.
  using Cells = std::map<int, vb::Variant>;
  // Returns the new record for later checks. Indexes in cells must lie between 0 and 79, the items
  // a record gets here.
  ui::ReportRecord& item_row(frmManutNF& form, const Cells& cells) {
    ui::ReportControl& grid = form.rptNF_Anal;
    if (grid.Columns().Count() == 0)
      for (int i = 0; i < 80; ++i) {
        ui::ReportColumn& c = grid.Columns().Add(i, "C" + std::to_string(i), 40);
        if ((i >= 42 && i <= 44) || (i >= 72 && i <= 74) || i == 79) c.SetVisible(false);
      }
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < 80; ++i) {
      // The same columns as the hidden ones above; the two conditions have to change together.
      const bool cost = (i >= 42 && i <= 44) || (i >= 72 && i <= 74) || i == 79;
      record.AddItem(cost ? vb::Variant("??") : vb::Variant(""));
    }
    for (const auto& [index, value] : cells) record.Item(index).SetValue(value);
    grid.Populate();
    return record;
  }
  // Gives the text as displayed, with currency, percent and decimal comma, not the stored value.
  static std::string text(const ui::ReportRecord& record, int column) {
    return record.Item(column).display_text();
  }

  // Tests queue answers and modal handlers here before calling the form and read the shown dialogs
  // from it afterwards.
  ui_test::TestHost host;
};

}  // namespace invoicing::test
